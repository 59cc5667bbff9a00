#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::MiniGame::DrawLine::DrawLineArt {

// Pictures and sounds of the draw-line puzzle, shown at their own size on a canvas whose
// 1920 × 1080 reference rectangle is 17.8 × 10 world units (108 canvas units a unit).

inline constexpr float UnitsPerMeter = 108;

inline constexpr std::string_view Background = "Texture2D/MiniGame/DrawLine/Background";  // 1920 × 1080
inline constexpr std::string_view Hive = "Texture2D/MiniGame/DrawLine/Hive";              // 220 × 240
inline constexpr std::string_view Dog = "Texture2D/MiniGame/DrawLine/Dog";                // 260 × 200
inline constexpr std::string_view DogStung = "Texture2D/MiniGame/DrawLine/DogStung";      // 260 × 200
inline constexpr std::string_view Bee = "Texture2D/MiniGame/DrawLine/Bee";                // 80 × 64
inline constexpr std::string_view Ground = "Texture2D/MiniGame/DrawLine/Ground";          // 1920 × 160
inline constexpr std::string_view Ledge = "Texture2D/MiniGame/DrawLine/Ledge";            // 480 × 80
inline constexpr std::string_view Pillar = "Texture2D/MiniGame/DrawLine/Pillar";          // 100 × 320

inline constexpr std::string_view BuzzSound = "Audio/Effict/buzz";
inline constexpr std::string_view StingSound = "Audio/Effict/sting";
inline constexpr std::string_view SavedSound = "Audio/Effict/saved";

inline constexpr engine::Color Sky{0xBF / 255.0f, 0xE4 / 255.0f, 0xFF / 255.0f, 1};  // #BFE4FF
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};  // #5E4B6E
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};            // #FFF8EC
/// Under the levels' ground, down to the window's bottom edge on tall windows.
inline constexpr engine::Color Soil{0xF3 / 255.0f, 0xD9 / 255.0f, 0xA4 / 255.0f, 1};   // #F3D9A4
inline constexpr engine::Color Stone{0xCF / 255.0f, 0xC8 / 255.0f, 0xDA / 255.0f, 1};  // #CFC8DA
inline constexpr engine::Color Fur{0xF6 / 255.0f, 0xD7 / 255.0f, 0xA8 / 255.0f, 1};    // #F6D7A8
inline constexpr engine::Color Honey{1, 0xD4 / 255.0f, 0x5E / 255.0f, 1};              // #FFD45E
/// The play area: a faint cream wash over the scene, so the player sees where to draw.
inline constexpr engine::Color Area{1, 0xF8 / 255.0f, 0xEC / 255.0f, 0.28f};
inline constexpr engine::Color Line{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};

}  // namespace ScenesScripts::MiniGame::DrawLine::DrawLineArt
