#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::FocusClock::FocusArt {

// Pictures of the focus clock, shown at their own pixel size on the 1920 × 1080 reference
// canvas. A missing picture only costs its look: the element shows a colour.

inline constexpr std::string_view Room = "Texture2D/FocusClock/Room";            // 1920 × 1080
inline constexpr std::string_view FramePrefix = "Texture2D/FocusClock/Velkie/";  // + frame, 760 × 640
inline constexpr engine::Vector2 FrameSize{760, 640};
inline constexpr std::string_view RingTrack = "Texture2D/FocusClock/RingTrack";           // 560 × 560
inline constexpr std::string_view RingFill = "Texture2D/FocusClock/RingFill";             // 560 × 560
inline constexpr std::string_view MusicIcon = "Texture2D/FocusClock/PictoIcon_Music_On";  // 96 × 96
inline constexpr std::string_view ButtonMusic = "Texture2D/FocusClock/ButtonMusic";       // 112 × 112

/// Her frames, as the art tool names them.
inline constexpr std::string_view Frames[] = {"Idle1",     "Idle2",  "Studying1", "Studying2",
                                              "Studying3", "Happy1", "Happy2",    "Fail1",
                                              "Fail2",     "Sulk1",  "Sulk2"};

// Colours from the app's palette.
inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};
inline constexpr engine::Color CreamVeil{1, 0xF8 / 255.0f, 0xEC / 255.0f, 0.92f};
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};
inline constexpr engine::Color LilacPale{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};
inline constexpr engine::Color Gold{1, 0xD6 / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color Wall{1, 0xEB / 255.0f, 0xD9 / 255.0f, 1};

}  // namespace ScenesScripts::FocusClock::FocusArt
