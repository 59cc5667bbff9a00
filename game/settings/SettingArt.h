/*
 * Names the textures and the colours that the settings window and its pages share, as compile-time
 * constants, so one change here reaches each place that uses them.
 */
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::Setting::SettingArt {

inline constexpr std::string_view Panel = "Texture2D/Setting/SettingPanel";  // 1760 × 940, title band 104
/// The sponsor page's thank-you cards.
inline constexpr std::string_view ThanksW = "Texture2D/Setting/ThanksW";  // 440 × 560
inline constexpr std::string_view ThanksA = "Texture2D/Setting/ThanksA";  // 440 × 560

// Colour parts run from 0 to 1, so each byte is divided by 255.0f: 0x5E is 94, about 0.37. The
// last part is opacity.
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};
inline constexpr engine::Color LilacPale{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};
inline constexpr engine::Color Violet{0x74 / 255.0f, 0x52 / 255.0f, 0xB8 / 255.0f, 1};
inline constexpr engine::Color White{1, 1, 1, 1};

}  // namespace ScenesScripts::Setting::SettingArt
