#pragma once

namespace engine {

class DrawList;
class Scene;

/// Appends everything the interface of the scene shows to the list, in window pixels:
/// the live root canvases in drawing order (sortingOrder, then hierarchy), each canvas's
/// graphics depth first in hierarchy order, clipped by the masks above them. Lays the
/// canvases out first unless that was done for drawing in this frame already (layout
/// changes made after a frame's render phase show at the next frame). The renderer calls
/// it from its render hook, after drawing the world.
void CollectCanvasDrawCommands(Scene& scene, DrawList& list);

}  // namespace engine
