#pragma once

namespace engine {

class DrawList;
class Scene;

/// Appends everything the interface of the scene shows to the list, in window pixels:
/// the live root canvases in drawing order (sortingOrder, then hierarchy), each canvas's
/// graphics depth first in hierarchy order, clipped by the masks above them. Lays the
/// canvases out first, so it may be called at any time; the renderer calls it from its
/// render hook, after drawing the world.
void CollectCanvasDrawCommands(Scene& scene, DrawList& list);

}  // namespace engine
