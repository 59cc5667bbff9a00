#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A chain of line segments through its points, solid from both sides and without thickness.
/// Fewer than two points collide with nothing.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    ColliderShape LocalShape() const override;

private:
    std::vector<Vector2> m_points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
