/*
 * Both directions go through the element's LocalToWorld matrix: Apply leads to the screen and
 * Invert leads back, failing when the matrix cannot be inverted.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& local) {
    return rect.LocalToWorld().Invert(screenPoint, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // The && matters: local is tested only after a successful conversion, so a collapsed element
    // contains no point.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, Vector2 local) {
    return rect.LocalToWorld().Apply(local);
}

}  // namespace engine
