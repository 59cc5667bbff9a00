#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Splits a closed outline (a simple polygon in either winding) into convex counterclockwise
/// pieces of at most `mostVertices` corners each: ear clipping, then neighbouring triangles
/// merged while the result stays convex. Repeated and collinear points are dropped first. An
/// outline that crosses itself still yields pieces covering it roughly, never an error.
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline,
                                               std::size_t mostVertices = 8);

/// Twice the signed area: positive for a counterclockwise outline.
float SignedDoubleArea(const std::vector<Vector2>& outline);

}  // namespace engine
