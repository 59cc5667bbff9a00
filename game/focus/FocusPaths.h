#pragma once

namespace ScenesScripts::FocusClock::FocusPaths {

// The focus clock's scene and templates; their pictures are in FocusArt.h.

inline constexpr const char* FocusClockScene = "FocusClock";
/// The time picker, made under the scene's "Canvas" by the start button.
inline constexpr const char* SelectTime = "GameObject/Scene/FocusClock/SelectTime";
/// The music search popup and one of its result items.
inline constexpr const char* MusicCanvas = "GameObject/Scene/FocusClock/MusicCanvas";
inline constexpr const char* MusicItem = "GameObject/Scene/FocusClock/MusicItem";

}  // namespace ScenesScripts::FocusClock::FocusPaths
