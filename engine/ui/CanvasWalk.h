#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Graphic;

/// One graphic met while walking a canvas in drawing order, with what its ancestors
/// impose on it.
struct GraphicVisit {
    Graphic& graphic;
    int depth;                      ///< drawing index in the canvas
    std::optional<PixelRect> clip;  ///< window pixels; set below a Mask or RectMask2D
    float alpha;                    ///< product of the CanvasGroups above
    bool blocksRaycasts;            ///< false below a CanvasGroup that lets the pointer through
    bool drawn;                     ///< false for a Mask's graphic hidden by showMaskGraphic
};

/// What a walk may leave out.
enum class WalkCull {
    None,
    /// Below a Mask or RectMask2D, a child placed by its parent's layout group (a row of a
    /// list) whose rectangle lies wholly outside the clip is skipped with everything below
    /// it: a row is taken to draw within its own rectangle. Drawing a long list then costs
    /// little more than its visible rows.
    RowsOutsideClip,
};

/// Visits every enabled graphic of the canvas's active objects, depth first in hierarchy
/// order (each object's graphics in component order, before its children).
void WalkCanvas(Canvas& canvas, const std::function<void(const GraphicVisit&)>& visit);
void WalkCanvas(Canvas& canvas, WalkCull cull, const std::function<void(const GraphicVisit&)>& visit);

/// The overlap of two rectangles (empty, not negative, when they miss).
PixelRect Intersect(const PixelRect& a, const PixelRect& b);
bool Contains(const PixelRect& rect, Vector2 point);

}  // namespace engine
