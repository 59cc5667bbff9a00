/*
 * Supplies a rectangle's four corners to the common collider code, counterclockwise from the lower
 * left and half a size from the centre.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Errors.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    // Negated comparisons refuse NaN as well as zero and negative sides.
    if (!(size.x > 0) || !(size.y > 0)) throw EngineError("BoxCollider2D: size must be positive");
    m_size = size;
    ShapeChanged();
}

ColliderShape BoxCollider2D::LocalShape() const {
    const float x = m_size.x / 2, y = m_size.y / 2;
    return {.convexPolygons = {{{-x, -y}, {x, -y}, {x, y}, {-x, y}}}, .chains = {}};
}

}  // namespace engine
