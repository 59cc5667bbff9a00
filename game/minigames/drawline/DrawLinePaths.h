#pragma once

namespace ScenesScripts::MiniGame::DrawLine::DrawLinePaths {

// The draw-line puzzle's scene and templates; its pictures are in DrawLineArt.h. The lobby's
// menu tile "DuiGaoGao" opens it.

inline constexpr const char* DrawLineScene = "DuiGaoGao";
inline constexpr const char* Menu = "GameObject/Scene/MiniGame/DrawLine/DrawLineMenu";
inline constexpr const char* Bee = "GameObject/Scene/MiniGame/DrawLine/Bee";
/// + level number, 1 … LevelCount.
inline constexpr const char* LevelPrefix = "GameObject/Scene/MiniGame/DrawLine/Level";
inline constexpr int LevelCount = 3;

}  // namespace ScenesScripts::MiniGame::DrawLine::DrawLinePaths
