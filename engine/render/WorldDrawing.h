#pragma once

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Scene;

/// Appends what the camera shows of the scene: a fill in its background colour, then
/// every active world graphic (sprites, lines) in sorting order.
void CollectWorld(const Scene& scene, const Camera& camera, DrawList& list);

/// The same for the loaded scene through the main camera; nothing without one.
void CollectWorld(DrawList& list);

}  // namespace engine
