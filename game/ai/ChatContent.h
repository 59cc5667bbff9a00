#pragma once

namespace engine {
class Engine;
class Resources;
class SceneManager;
}  // namespace engine

namespace AI {

/// "GameObject/Scene/UIMain/AI/AIChatCanvas" (the chat screen, which the lobby opens) and its two
/// bubble templates "…/List_Me" and "…/List_Velkie".
void RegisterChatTemplates(engine::Resources& resources);
/// "AIChat-Test": TestScript's exchange with the chat service, its answer on the screen.
void RegisterChatTestScene(engine::SceneManager& scenes);

/// All of the above. Call once per engine.
void RegisterAIChatContent(engine::Engine& engine);

}  // namespace AI
