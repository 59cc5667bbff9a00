#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// One or more closed outlines ("paths"), each any simple polygon, convex or not, in either
/// winding: each is split into convex pieces. Paths with fewer than three points, and pieces
/// too thin to collide, add nothing.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(m_paths.size()); }
    /// New paths are empty; paths past the count are dropped.
    void SetPathCount(int count);
    /// Raises EngineError when the index is outside 0 … pathCount − 1.
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);
    /// Path 0.
    const std::vector<Vector2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

protected:
    ColliderShape LocalShape() const override;

private:
    void CheckIndex(int index) const;

    // A new collider is the unit square, as a default shape should be something.
    std::vector<std::vector<Vector2>> m_paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
