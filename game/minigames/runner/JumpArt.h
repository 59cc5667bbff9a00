#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::MiniGame::Jump::JumpArt {

// Pictures and sounds of the runner. Backgrounds are 1920 × 1080 and shown at that size on a
// canvas 1080 units high; her frames are shown at their own 220 × 300; obstacles at half their
// pixel size, as the generator makes them.

inline constexpr std::string_view RunFrames[] = {
    "Texture2D/MiniGame/Jump/Run1", "Texture2D/MiniGame/Jump/Run2", "Texture2D/MiniGame/Jump/Run3",
    "Texture2D/MiniGame/Jump/Run4"};
inline constexpr std::string_view DownFrame = "Texture2D/MiniGame/Jump/Down";
inline constexpr std::string_view Backgrounds[] = {"Texture2D/MiniGame/Jump/Background1",
                                                   "Texture2D/MiniGame/Jump/Background2",
                                                   "Texture2D/MiniGame/Jump/Background3"};
inline constexpr std::string_view Obstacles[] = {
    "Texture2D/MiniGame/Jump/Obstacle/Rock", "Texture2D/MiniGame/Jump/Obstacle/Hurdle",
    "Texture2D/MiniGame/Jump/Obstacle/Bush", "Texture2D/MiniGame/Jump/Obstacle/Crates",
    "Texture2D/MiniGame/Jump/Obstacle/Cone"};
inline constexpr std::string_view JumpButton = "Texture2D/MiniGame/Jump/JumpButton";  // 200 × 200

inline constexpr std::string_view JumpSound = "Audio/Effict/jump";
inline constexpr std::string_view HitSound = "Audio/Effict/hit";

/// Without their pictures: the sky, her, the obstacles.
inline constexpr engine::Color Sky{0xBF / 255.0f, 0xE4 / 255.0f, 0xFF / 255.0f, 1};  // #BFE4FF
inline constexpr engine::Color Figure{0xC6 / 255.0f, 0xA8 / 255.0f, 0xEA / 255.0f, 1};
inline constexpr engine::Color ObstacleFill{0x9C / 255.0f, 0x74 / 255.0f, 0x60 / 255.0f, 1};
/// The distance pill's paper under the ink.
inline constexpr engine::Color Pill{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};  // #FFF8EC
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};

}  // namespace ScenesScripts::MiniGame::Jump::JumpArt
