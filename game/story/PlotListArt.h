#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace ScenesScripts::GalPlot::PlotListArt {

// Pictures of the plot list and its start panel, each drawn at the size its element has on the
// reference canvas. A missing picture only costs the look: the element is filled with a plain colour.

inline constexpr std::string_view ItemFrame = "Texture2D/UI/Plot/ItemFrame";
inline constexpr engine::Vector2 ItemSize{400, 440};
inline constexpr std::string_view InfoPanel = "Texture2D/UI/Plot/InfoPanel";
inline constexpr engine::Vector2 PanelSize{1280, 720};
/// The mat around the plot's picture on the panel; the picture sits 14 inside its edges.
inline constexpr std::string_view PictureFrame = "Texture2D/UI/Plot/PictureFrame";
inline constexpr engine::Vector2 PictureFrameSize{620, 420};
inline constexpr std::string_view LockMark = "Texture2D/UI/Plot/Lock";
inline constexpr engine::Vector2 LockSize{128, 128};

/// Above the lobby's canvases, below the popups (30000) so a refusal shows over the panel.
inline constexpr int StartPanelSortingOrder = 20000;

}  // namespace ScenesScripts::GalPlot::PlotListArt
