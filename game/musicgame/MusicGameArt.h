#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::MusicGame::MusicGameArt {

// Pictures drawn by tools/artgen (MusicGamePictures.cpp) and the colours of the game's own panels.

/// Food pictures 1 … 7.
inline std::string FoodPicture(int number) { return "Texture2D/MusicGame/food" + std::to_string(number); }
inline constexpr int FoodPictureCount = 7;
/// Burst frames 1 … 12, shared with the match-3 game's effects.
inline std::string BurstFrame(int number) { return "Texture2D/XiaoXiaoLe/effict/" + std::to_string(number); }
inline constexpr int BurstFrameCount = 12;
inline constexpr std::string_view Background = "Texture2D/MusicGame/Background";
/// A song's row in the list (960 x 120).
inline constexpr std::string_view SongRow = "Texture2D/MusicGame/SongRow";

/// A food shows at this size in canvas units, the burst a little larger.
inline constexpr engine::Vector2 FoodSize{180, 180};
inline constexpr engine::Vector2 BurstSize{240, 240};
/// A food fades in from this to opaque white over its 2 s.
inline constexpr engine::Color FoodStart{1, 1, 1, 0.25f};

/// The selection mark beside a song: the lobby's lilac.
inline constexpr engine::Color Mark{0x9A / 255.0f, 0x7C / 255.0f, 0xD6 / 255.0f, 1};
/// The pale row behind every song, drawn so when its picture is missing.
inline constexpr engine::Color Row{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};

}  // namespace ScenesScripts::MusicGame::MusicGameArt
