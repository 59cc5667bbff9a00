#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A hit filter: a component on a graphic's object that implements this narrows where the
/// graphic catches the pointer (an alpha threshold, a polygon). Consulted after the point
/// is known to lie inside the graphic's rectangle.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    /// `screenPoint` is in window pixels, y down; RectTransformUtility converts it to local space.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) = 0;
};

}  // namespace engine
