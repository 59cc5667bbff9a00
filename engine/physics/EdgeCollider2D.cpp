/*
 * Hands its points over as one open chain; SetPoints replaces them whole and asks for a rebuild.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

ColliderShape EdgeCollider2D::LocalShape() const {
    if (m_points.size() < 2) return {};
    return {.convexPolygons = {}, .chains = {m_points}};
}

}  // namespace engine
