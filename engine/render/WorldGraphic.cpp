/*
 * Supplies the default sorting depth, the object's world z, and the bounding-box test that
 * graphics use to skip drawing.
 */
#include "engine/render/WorldGraphic.h"

#include "engine/core/Transform.h"

namespace engine {

float WorldGraphic::SortingDepth() const { return transform().position().z; }

// Compares bounds only, so a rotated shape near a window corner can pass without overlapping it;
// touching an edge counts as visible.
bool MayBeVisible(const Vector2* points, std::size_t count, float windowWidth, float windowHeight) {
    if (count == 0) return false;
    float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    return right >= 0 && bottom >= 0 && left <= windowWidth && top <= windowHeight;
}

}  // namespace engine
