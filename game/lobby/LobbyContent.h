#pragma once

namespace engine {
class Engine;
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::Lobby {

/// The lobby scene "Game-Lobby": the room with her in it seen by "Main Camera", the
/// "MainCanvas" interface over it (see LobbyInterface.cpp for its object paths), an
/// "EventSystem" and "AudioSystem".
void RegisterLobbyScene(engine::SceneManager& scenes);
/// "GameObject/Scene/UIMain/NameSetCanvas": the naming panel.
void RegisterNameSetCanvas(engine::Resources& resources);
/// "GameObject/Scene/UIMain/GameCanvas": the mini-game menu.
void RegisterGameCanvas(engine::Resources& resources);

/// "GameObject/Scene/UIMain/Pet/PetSelectCanvas": the pet adoption screen.
void RegisterPetSelectCanvas(engine::Resources& resources);

/// All of the above. Call once per engine.
void RegisterLobbyContent(engine::Engine& engine);

}  // namespace ScenesScripts::Lobby
