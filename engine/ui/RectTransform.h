#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Canvas;
class GameObject;
class Scene;
struct UiParts;

/// A rectangle in a RectTransform's own space: x, y the lower-left corner relative to the
/// pivot, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

/// The affine map of a RectTransform's space into the interface's world space (window
/// pixels, y down): world = origin + x·axisX + y·axisY.
struct RectMatrix {
    Vector2 origin, axisX{1, 0}, axisY{0, 1};

    Vector2 Apply(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    /// The local point of a world point; false when the map is degenerate (scaled to zero).
    bool Invert(Vector2 world, Vector2& local) const;
    /// Lengths of the two axes: how many window pixels one local unit covers.
    Vector2 Scale() const { return {axisX.Magnitude(), axisY.Magnitude()}; }
};

/// The layout rectangle of an interface element. Its size and place come from the
/// parent's rectangle: the anchors are fractions of the parent's rectangle, the pivot a
/// fraction of its own; `anchoredPosition` is the pivot's offset from the anchor
/// reference point and `sizeDelta` what the size adds to the distance between the anchors.
/// Local space is y up, in canvas units; the canvas maps it to window pixels.
///
/// The anchored position is the truth: when the parent's rectangle changes the element
/// keeps it and moves with its anchors. A local position written through the Transform
/// interface is taken over as the new anchored position.
class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    Vector2 pivot() const { return m_pivot; }
    Vector2 anchoredPosition() const;
    /// The anchored position with the local depth.
    Vector3 anchoredPosition3D() const;
    Vector2 sizeDelta() const { return m_sizeDelta; }
    /// Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPosition3D(Vector3 position);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    /// The rectangle in local space (relative to the pivot).
    Rect rect() const;
    /// The size of the parent's rectangle (zero under an object without one).
    Vector2 parentSize() const;
    /// Makes the size along the axis `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the element to one edge of the parent at the given inset, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Local corners in order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> GetLocalCorners() const;
    /// The same corners in world space (window pixels, y down).
    std::array<Vector2, 4> GetWorldCorners() const;
    /// The map from local space to world space (window pixels) through every parent.
    RectMatrix LocalToWorld() const;
    /// The axis-aligned box around the rectangle in window pixels.
    PixelRect WorldBounds() const;
    /// The same box given the parent's map to window pixels (`parent` is LocalToWorld() of
    /// the parent object, just taken): one level is composed instead of the whole chain,
    /// which makes looking at every row of a long list cheap.
    PixelRect WorldBoundsUnder(const RectMatrix& parent) const;

    /// The nearest RectTransform above (nullptr under a plain Transform or at the root).
    RectTransform* parentRect() const;

    /// Brings the stored local position up to date with anchors and parents, taking over
    /// any local position written through Transform. The interface does this for every
    /// element each frame; call it after moving an element to another parent when the
    /// world position is needed in the same frame.
    void Refresh();
    /// Refresh for this element and every descendant.
    void RefreshTree();

    /// This object's interface components sorted by role (see UiParts).
    const UiParts& parts() const;

protected:
    void OnEnable() override;

private:
    friend class Canvas;

    Vector2 AnchorReference() const;
    void Adopt();
    void Apply();
    void RefreshChildren();
    void AdoptChildren();
    void SyncChain() const;
    /// SyncChain for this element alone, its parents being up to date.
    void SyncSelf() const;
    /// Forgets the cached rectangle of this element and of the stretched elements below it.
    void InvalidateRect() const;
    void InvalidateChildRects() const;
    bool RectCacheValid() const;
    bool DrivenByCanvas() const;
    template <class Change>
    void Modify(bool layoutChanged, Change change);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Vector3 m_writtenLocal;
    const Transform* m_appliedParent = nullptr;
    bool m_written = false;
    Canvas* m_canvas = nullptr;  // a canvas on this object sizes it while it is a root canvas
    mutable std::unique_ptr<UiParts> m_parts;
    mutable Rect m_rect;
    mutable bool m_rectValid = false;
    mutable std::shared_ptr<Lifetime> m_rectParent;  // the parent m_rect was computed under
};

/// The transform as a RectTransform, or nullptr for a plain Transform (no type search:
/// RectTransform is final).
inline RectTransform* AsRect(Transform& transform) {
    return typeid(transform) == typeid(RectTransform) ? static_cast<RectTransform*>(&transform) : nullptr;
}
inline const RectTransform* AsRect(const Transform& transform) {
    return typeid(transform) == typeid(RectTransform) ? static_cast<const RectTransform*>(&transform)
                                                      : nullptr;
}

/// A new interface element (an object with a RectTransform) as the last child of the parent.
GameObject& CreateUiObject(GameObject& parent, std::string name);
/// A new interface element as a root of the scene.
GameObject& CreateUiRoot(Scene& scene, std::string name);
/// A new detached interface element, for template builders.
std::unique_ptr<GameObject> MakeUiObject(std::string name);
/// The object's RectTransform; raises EngineError naming the object when it has a plain Transform.
RectTransform& RectOf(GameObject& object);

}  // namespace engine
