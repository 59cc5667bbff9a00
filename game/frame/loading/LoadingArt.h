#pragma once

#include "engine/core/Math.h"

namespace GameManager::LoadingArt {

/// The band behind the trivia line and the bar: the illustrations are bright, and white text with
/// its yellow lead-in is only readable over something dark, whatever picture is behind it.
inline constexpr engine::Color TriviaBand{0x3A / 255.0f, 0x30 / 255.0f, 0x4A / 255.0f, 0.85f};
inline constexpr engine::Color TriviaText{1, 1, 1, 1};
inline constexpr float TriviaBandHeight = 210;  // two lines of trivia and the bar

}  // namespace GameManager::LoadingArt
