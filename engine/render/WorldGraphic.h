#pragma once

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

/// Something drawn in world space, seen through the main camera, below the interface.
/// Graphics are drawn by ascending sortingOrder; within one order the farther (larger z)
/// first, then in hierarchy order.
class WorldGraphic : public Component {
public:
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Appends this graphic's commands as the camera shows it (nothing when it is empty
    /// or entirely outside the view).
    virtual void Emit(const Camera& camera, DrawList& list) const = 0;
    /// The depth used to order graphics of one sorting order.
    virtual float SortingDepth() const;

private:
    int m_sortingOrder = 0;
};

/// True when some part of the polygon (window pixels) may be inside the window.
bool MayBeVisible(const Vector2* points, std::size_t count, float windowWidth, float windowHeight);

}  // namespace engine
