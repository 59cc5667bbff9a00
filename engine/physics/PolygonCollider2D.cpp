/*
 * Stores a collider's outlines and, when its shape is asked for, splits each one into convex
 * pieces gathered in a single flat list; both setters call ShapeChanged once the paths are
 * updated.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/physics/ConvexPieces.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    // Tested before the cast, which would turn −1 into a huge size.
    if (count < 0) throw EngineError("PolygonCollider2D: negative path count");
    m_paths.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

void PolygonCollider2D::CheckIndex(int index) const {
    // With no paths every index fails, so points() and SetPoints throw after SetPathCount(0).
    if (index < 0 || index >= pathCount()) {
        throw EngineError("PolygonCollider2D: path " + std::to_string(index) + " of " +
                          std::to_string(pathCount()));
    }
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    CheckIndex(index);
    return m_paths[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    CheckIndex(index);
    m_paths[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

ColliderShape PolygonCollider2D::LocalShape() const {
    ColliderShape shape;
    for (const auto& path : m_paths) {
        for (auto& piece : ConvexPieces(path)) shape.convexPolygons.push_back(std::move(piece));
    }
    return shape;
}

}  // namespace engine
