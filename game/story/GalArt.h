#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::GalPlot::GalArt {

// Pictures of the plot screen's own controls, shown at their pixel size on the reference canvas.
// A missing picture is not an error: the element is filled with its fallback colour.
inline constexpr std::string_view DialogBox = "Texture2D/UI/Gal/DialogBox";        // 1800 × 300
inline constexpr std::string_view NamePlate = "Texture2D/UI/Gal/NamePlate";        // 640 × 88
inline constexpr std::string_view NextArrow = "Texture2D/UI/Gal/NextArrow";        // 88 × 88
inline constexpr std::string_view BarButton = "Texture2D/UI/Gal/BarButton";        // 150 × 72
inline constexpr std::string_view ChoiceButton = "Texture2D/UI/Gal/ChoiceButton";  // 900 × 110
inline constexpr std::string_view TitleFrame = "Texture2D/UI/Gal/TitleFrame";      // 1280 × 320
inline constexpr std::string_view HistoryPanel = "Texture2D/UI/Gal/HistoryPanel";  // 1600 × 940

inline constexpr engine::Color Ink{0x5E / 255.0f, 0x4B / 255.0f, 0x6E / 255.0f, 1};
inline constexpr engine::Color Cream{1, 0xF8 / 255.0f, 0xEC / 255.0f, 0.94f};
inline constexpr engine::Color Lilac{0xB8 / 255.0f, 0x9C / 255.0f, 0xE8 / 255.0f, 1};
inline constexpr engine::Color Night{0x3A / 255.0f, 0x30 / 255.0f, 0x4A / 255.0f, 1};
inline constexpr engine::Color Clear{1, 1, 1, 0};
/// The title card frame's paper, as its picture draws it and as the plain fallback: opaque enough
/// for the ink title over any background.
inline constexpr engine::Color TitleFramePaper{1, 0xF8 / 255.0f, 0xEC / 255.0f, 0.9f};

/// The dialogue box's paper where the lines are, as its picture draws it.
inline constexpr engine::Color Paper{1, 0xF8 / 255.0f, 0xEC / 255.0f, 1};
/// The name plate: the speaker's name in white over deep violet, the club tag in pale sunshine.
inline constexpr engine::Color PlateViolet{0x74 / 255.0f, 0x52 / 255.0f, 0xB8 / 255.0f, 1};
inline constexpr engine::Color PlateVioletDeep{0x6A / 255.0f, 0x50 / 255.0f, 0xAA / 255.0f, 1};
inline constexpr std::string_view IdentityColor = "#FFF0BA";
/// The player's name inside a line and the speakers' names in the history, on the paper.
inline constexpr std::string_view PlayerNameColor = "#B5470B";

/// Canvases of the fade and the history view: above the scene, below the pop-ups (30000).
inline constexpr int OverlaySortingOrder = 20000;

}  // namespace ScenesScripts::GalPlot::GalArt
