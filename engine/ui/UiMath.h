#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

/// Component-wise product.
constexpr Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
/// Component-wise product of colours (a tint applied to a colour).
constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void SetAxisOf(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace engine
