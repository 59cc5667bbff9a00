#pragma once

namespace engine {
class Engine;
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::MiniGame::Jump {

/// The runner's scene "Jump" and its start menu.
void RegisterJumpContent(engine::Engine& engine);

void RegisterJumpScene(engine::SceneManager& scenes);
void RegisterJumpMenu(engine::Resources& resources);

}  // namespace ScenesScripts::MiniGame::Jump
