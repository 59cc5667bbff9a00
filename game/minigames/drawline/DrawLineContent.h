#pragma once

namespace engine {
class Engine;
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::MiniGame::DrawLine {

/// The draw-line puzzle's scene, its menu, its levels and the bee.
void RegisterDrawLineContent(engine::Engine& engine);

void RegisterDrawLineScene(engine::SceneManager& scenes);
void RegisterDrawLineMenu(engine::Resources& resources);

}  // namespace ScenesScripts::MiniGame::DrawLine
