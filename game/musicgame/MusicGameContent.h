#pragma once

namespace engine {
class Engine;
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// The scene "MusicGame" (MusicGameScene.cpp).
void RegisterMusicGameScene(engine::SceneManager& scenes);
/// The song item, the food, the burst, the pause and result panels (MusicGameTemplates.cpp).
void RegisterMusicGameTemplates(engine::Resources& resources);

void RegisterMusicGameContent(engine::Engine& engine);

}  // namespace ScenesScripts::MusicGame
