#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe::XiaoXiaoLeArt {

// Pictures of the match-3 game. World pictures are drawn at PixelsPerUnit; interface pictures are
// shown at their pixel size on the reference canvas. A missing picture leaves its element plain.

inline constexpr float PixelsPerUnit = 128;
/// The kinds of fruit: "…/Fruit0" … "…/Fruit5", each 128 × 128.
inline constexpr int FruitKinds = 6;
inline const std::string FruitPrefix = "Texture2D/MiniGame/XiaoXiaoLe/Fruit";
inline constexpr std::string_view IceTile = "Texture2D/MiniGame/XiaoXiaoLe/IceTile";        // 128 × 128
inline constexpr std::string_view BoardFrame = "Texture2D/MiniGame/XiaoXiaoLe/BoardFrame";  // 864 × 1088
inline constexpr std::string_view Backdrop = "Texture2D/MiniGame/XiaoXiaoLe/Backdrop";      // 1920 × 1080
/// The burst's frames "…/Burst1" … "…/Burst6", each 192 × 192.
inline constexpr int BurstFrames = 6;
inline const std::string BurstPrefix = "Texture2D/MiniGame/XiaoXiaoLe/Burst";
inline constexpr std::string_view ScoreSpark = "Texture2D/MiniGame/XiaoXiaoLe/ScoreSpark";    // 96 × 96
inline constexpr std::string_view ModePanel = "Texture2D/MiniGame/XiaoXiaoLe/ModePanel";      // 1000 × 640
inline constexpr std::string_view ScorePanel = "Texture2D/MiniGame/XiaoXiaoLe/ScorePanel";    // 560 × 240
inline constexpr std::string_view ModeEndless = "Texture2D/MiniGame/XiaoXiaoLe/ModeEndless";  // 400 × 200
inline constexpr std::string_view MediumFirst = "Texture2D/Velkie/Medium/medium1";            // 540 × 720
inline constexpr std::string_view ModeTimed = "Texture2D/MiniGame/XiaoXiaoLe/ModeTimed";      // 400 × 200

inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};  // #5E4B6E
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};            // #FFF8EC
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};
inline constexpr engine::Color LilacPale{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};  // #EDE3FB
/// Past the backdrop's edges on very wide or tall windows.
inline constexpr engine::Color Sky{0xFF / 255.0f, 0xEA / 255.0f, 0xF2 / 255.0f, 1};  // #FFEAF2
/// The floating score: deep ink over the pale tiles.
inline constexpr engine::Color ScoreInk{0x3A / 255.0f, 0x30 / 255.0f, 0x4A / 255.0f, 1};  // #3A304A

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe::XiaoXiaoLeArt
