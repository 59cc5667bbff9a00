#pragma once

#include <string_view>

namespace ScenesScripts::GalPlot::PlotListArt {

// Pictures of the plot list and its start panel, shown at their own pixel size on the reference
// canvas. A missing picture only costs the look: the element is filled with a plain colour.

inline constexpr std::string_view ItemFrame = "Texture2D/UI/Plot/ItemFrame";        // 400 × 440 card
inline constexpr std::string_view InfoPanel = "Texture2D/UI/Plot/InfoPanel";        // 1280 × 720
inline constexpr std::string_view LockMark = "Texture2D/UI/Plot/Lock";              // 128 × 128
inline constexpr std::string_view PictureFrame = "Texture2D/UI/Plot/PictureFrame";  // 620 × 420

/// Above the lobby's canvases, below the popups (30000) so a refusal shows over the panel.
inline constexpr int StartPanelSortingOrder = 20000;

}  // namespace ScenesScripts::GalPlot::PlotListArt
