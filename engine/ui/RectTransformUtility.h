#pragma once

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

/// Conversions between window pixels (y down) and an element's local space (y up).
class RectTransformUtility {
public:
    /// The local point under the screen point; false when the element is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& local);
    /// Whether the screen point lies inside the element's rectangle (edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    /// The window pixel of a local point.
    static Vector2 LocalPointToScreenPoint(const RectTransform& rect, Vector2 local);
};

}  // namespace engine
