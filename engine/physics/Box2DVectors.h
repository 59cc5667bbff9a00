#pragma once

// Included only by engine/physics's own .cpp files: nothing outside them sees Box2D.
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine::physics_detail {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine::physics_detail
