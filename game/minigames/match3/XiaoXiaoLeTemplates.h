#pragma once

namespace engine {
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

// The builders of the area's content, one file each; RegisterXiaoXiaoLeContent calls them.

/// The play field, the fruit pictures and the background tile.
void RegisterPlayTemplates(engine::Resources& resources);
/// The burst and the floating score.
void RegisterEffectTemplates(engine::Resources& resources);
void RegisterXiaoXiaoLeScene(engine::SceneManager& scenes);

/// Sorting orders of the world pictures, back to front.
inline constexpr int BackdropOrder = -10;
inline constexpr int FrameOrder = 0;
inline constexpr int TileOrder = 1;
inline constexpr int FruitOrder = 2;
inline constexpr int BurstOrder = 5;
inline constexpr int ScoreOrder = 6;

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
