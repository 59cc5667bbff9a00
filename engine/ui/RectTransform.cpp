/*
 * Derives rectangles and local positions from anchors, pivot, anchored position and size delta,
 * and keeps the cached results in step with the hierarchy. Setters go through Modify, which takes
 * over outside writes, changes the fields and then places the element and its affected children.
 * Rectangles are recomputed lazily when read, while world-space queries first bring stored
 * positions up to date. The last local position applied is remembered, and a difference from it is
 * how a write made through Transform is noticed.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiParts.h"

namespace engine {

// Solves the map by Cramer's rule and leaves local untouched on failure. With origin (10, 10) and
// axes (2, 0), (0, -2), the world point (14, 6) has determinant -4 and gives (2, 2).
bool RectMatrix::Invert(Vector2 world, Vector2& local) const {
    const float determinant = axisX.x * axisY.y - axisX.y * axisY.x;
    if (std::fabs(determinant) < 1e-12f) return false;
    const Vector2 d = world - origin;
    local = {(d.x * axisY.y - d.y * axisY.x) / determinant, (axisX.x * d.y - axisX.y * d.x) / determinant};
    return true;
}

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

const UiParts& RectTransform::parts() const {
    if (!m_parts) m_parts = std::make_unique<UiParts>();
    // Sorting happens only when the stored list no longer matches the object, so repeated calls
    // stay cheap. The returned reference is to the shared cache, which a later call may sort
    // again.
    if (!m_parts->Matches(gameObject())) m_parts->Sort(gameObject());
    return *m_parts;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = parent();
    return p ? AsRect(*p) : nullptr;
}

Vector2 RectTransform::parentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2{};
}

// The rectangle is read far more often than it changes, so it is cached. A cached value
// is stale when a change of settings forgot it (with those of the stretched elements
// below), or when this element or a stretched one above it, up to the first that is not
// stretched, now hangs under another parent.
bool RectTransform::RectCacheValid() const {
    for (const RectTransform* r = this; r;) {
        if (!r->m_rectValid) return false;
        const Transform* p = r->parent();
        // Parents are compared by lifetime token, not by transform address. Holding the old token
        // keeps its address from being reused, so a new parent allocated where the old one stood
        // is still recognised as different.
        if ((p ? p->lifetime().get() : nullptr) != r->m_rectParent.get()) return false;
        if (r->m_anchorMin == r->m_anchorMax) return true;  // its size ignores the parent's
        r = p ? AsRect(*p) : nullptr;
    }
    return true;
}

Rect RectTransform::rect() const {
    if (RectCacheValid()) return m_rect;
    // With a parent 400 wide, anchors 0.25 to 0.75 and a size delta of -20, the width is 400 * 0.5
    // - 20 = 180; a pivot of 0.5 then puts x at -90.
    const Vector2 size = Multiply(parentSize(), m_anchorMax - m_anchorMin) + m_sizeDelta;
    const Rect fresh{-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    const bool changed = !(fresh == m_rect);
    m_rect = fresh;
    const Transform* p = parent();
    m_rectParent = p ? p->lifetime() : nullptr;
    m_rectValid = true;
    // Once this rectangle counts as valid again, a stretched child walking up could no longer see
    // that its own copy is stale, so the child must be flagged now.
    if (changed) InvalidateChildRects();
    return m_rect;
}

void RectTransform::InvalidateRect() const {
    m_rectValid = false;
    InvalidateChildRects();
}

void RectTransform::InvalidateChildRects() const {
    for (int i = 0; i < childCount(); ++i) {
        const RectTransform* child = AsRect(GetChild(i));
        // A child whose anchors coincide keeps its size whatever the parent does, so the walk
        // stops there and its subtree stays cached.
        if (child && child->m_anchorMin != child->m_anchorMax) child->InvalidateRect();
    }
}

// Finds the point, in the parent's pivot-relative space, that anchored positions are measured
// from. A parent 200 wide with pivot 0.5 spans -100 to 100; anchors 0 and 1 with an own pivot of
// 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    const Rect parent = p->rect();
    const Vector2 low = parent.min() + Multiply(parent.size(), m_anchorMin);
    const Vector2 high = parent.min() + Multiply(parent.size(), m_anchorMax);
    return low + Multiply(high - low, m_pivot);
}

bool RectTransform::DrivenByCanvas() const {
    return m_canvas && m_canvas->enabled() && m_canvas->isRootCanvas();
}

Vector2 RectTransform::anchoredPosition() const {
    // A local position written from outside but not yet adopted is converted on the fly, so the
    // getter is right before the next Refresh without changing any state.
    if (m_written && localPosition() != m_writtenLocal && !DrivenByCanvas()) {
        return localPosition().xy() - AnchorReference();
    }
    return m_anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 position = anchoredPosition();
    return {position.x, position.y, localPosition().z};
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Multiply(m_sizeDelta, m_pivot); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Multiply(m_sizeDelta, Vector2{1, 1} - m_pivot);
}

// Until the first Apply sets m_written there is nothing to compare with, so a local position set
// earlier is not taken over and the anchored position wins.
void RectTransform::Adopt() {
    if (m_written && localPosition() != m_writtenLocal && !DrivenByCanvas()) {
        m_anchoredPosition = localPosition().xy() - AnchorReference();
        m_writtenLocal = localPosition();
    }
}

void RectTransform::Apply() {
    if (DrivenByCanvas()) {
        m_canvas->Drive(*this);
    } else {
        const Vector2 reference = AnchorReference();
        const Vector3 local = localPosition();
        SetLocalPosition({reference.x + m_anchoredPosition.x, reference.y + m_anchoredPosition.y, local.z});
    }
    // Read back instead of reusing the computed value, because Drive may have placed the element.
    // A mismatch here would make the next Adopt take this class's own write for an outside one.
    m_writtenLocal = localPosition();
    m_written = true;
    m_appliedParent = parent();
}

void RectTransform::Refresh() {
    Adopt();
    Apply();
}

void RectTransform::RefreshTree() {
    // The element goes before its children, whose reference points depend on its rectangle. A
    // child with a plain Transform ends the descent on its branch.
    Refresh();
    for (int i = 0; i < childCount(); ++i) {
        if (RectTransform* child = AsRect(GetChild(i))) child->RefreshTree();
    }
}

void RectTransform::RefreshChildren() {
    for (int i = 0; i < childCount(); ++i) {
        RectTransform* child = AsRect(GetChild(i));
        if (!child) continue;
        child->Refresh();
        // Only a stretched child changes size with its parent, and only then do its own children move.
        if (child->m_anchorMin != child->m_anchorMax) child->RefreshChildren();
    }
}

void RectTransform::SyncChain() const {
    // Top down, so each element is placed in an up-to-date parent. This only fixes a
    // cached local position: the element's own values do not change.
    if (const Transform* p = parent()) {
        if (const RectTransform* above = AsRect(*p)) {
            above->SyncChain();
        } else {
            // A plain Transform has nothing to sync, but a RectTransform higher up may, so the
            // nearest one is found and continues the chain from there.
            for (const Transform* t = p->parent(); t; t = t->parent()) {
                if (const RectTransform* r = AsRect(*t)) {
                    r->SyncChain();
                    break;
                }
            }
        }
    }
    SyncSelf();
}

void RectTransform::SyncSelf() const {
    RectTransform& r = const_cast<RectTransform&>(*this);
    const bool driven = r.DrivenByCanvas();
    // Refreshes only an element that was never applied, has changed parent, was moved from outside
    // or whose canvas asks to place it again. The position test is skipped for a driven element
    // because Adopt ignores outside writes there too.
    if (!r.m_written || r.m_appliedParent != r.parent() ||
        (!driven && r.localPosition() != r.m_writtenLocal) || (driven && r.m_canvas->NeedsDrive(r))) {
        r.Refresh();
    }
}

// Walks the same elements as RefreshChildren, so each one refreshed after a change has had its
// outside writes taken over before it.
void RectTransform::AdoptChildren() {
    for (int i = 0; i < childCount(); ++i) {
        RectTransform* child = AsRect(GetChild(i));
        if (!child) continue;
        child->Adopt();
        if (child->m_anchorMin != child->m_anchorMax) child->AdoptChildren();
    }
}

// The order of steps matters. Take a parent 100 wide, pivot 0.5, with a child anchored to its
// right edge and written to local x 30: adopting first stores 30 - 50 = -20, and widening the
// parent to 200 moves the child to 100 - 20 = 80. Adopting after the change would store -70 and
// leave it at 30. Position-only changes pass false, since children are placed relative to the
// pivot and keep their local positions.
template <class Change>
void RectTransform::Modify(bool layoutChanged, Change change) {
    Adopt();
    // Local positions written through Transform are judged against the old layout.
    if (layoutChanged) AdoptChildren();
    change();
    if (layoutChanged) InvalidateRect();
    Apply();
    if (layoutChanged) RefreshChildren();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Modify(true, [&] { m_anchorMin = anchor; });
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    Modify(true, [&] { m_anchorMax = anchor; });
}
void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    Modify(true, [&] {
        m_anchorMin = anchorMin;
        m_anchorMax = anchorMax;
    });
}
// The anchored position is kept, so the rectangle shifts around the pivot: an unstretched element
// 100 wide going from pivot 0.5 to 0 has its left edge move 50 to the right.
void RectTransform::SetPivot(Vector2 pivot) {
    Modify(true, [&] { m_pivot = pivot; });
}
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Modify(false, [&] { m_anchoredPosition = position; });
}
void RectTransform::SetAnchoredPosition3D(Vector3 position) {
    Modify(false, [&] { m_anchoredPosition = position.xy(); });
    const Vector3 local = localPosition();
    SetLocalPosition({local.x, local.y, position.z});
    // The depth is written after Modify recorded the local position, so it is recorded again;
    // otherwise the new z would look like an outside write.
    m_writtenLocal = localPosition();
}
void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    Modify(true, [&] { m_sizeDelta = sizeDelta; });
}

// Moves the lower-left corner and leaves the upper-right one. From size delta 100, pivot 0.5 and
// position 0, the offset goes from -50 to -30 with a change of 20: the size delta becomes 80, the
// position 10, and offsetMax stays 10 + 40 = 50. The fields can be read directly because Modify
// has already adopted outside writes.
void RectTransform::SetOffsetMin(Vector2 offset) {
    Modify(true, [&] {
        const Vector2 change = offset - (m_anchoredPosition - Multiply(m_sizeDelta, m_pivot));
        m_sizeDelta -= change;
        m_anchoredPosition += Multiply(change, Vector2{1, 1} - m_pivot);
    });
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    Modify(true, [&] {
        const Vector2 change = offset - (m_anchoredPosition + Multiply(m_sizeDelta, Vector2{1, 1} - m_pivot));
        m_sizeDelta += change;
        // Here the lower-left corner stays, so the position takes the pivot's share of the change:
        // from the same start, an offset of 70 gives size delta 120 and position 10, and offsetMin
        // remains -50.
        m_anchoredPosition += Multiply(change, m_pivot);
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    Modify(true, [&] {
        // The part the anchors already supply is subtracted: for size 300 in a parent 400 wide
        // with anchors 0 and 1, the delta is -100. A stretched element still follows later changes
        // of the parent's size.
        SetAxisOf(m_sizeDelta, a,
                  size - AxisOf(parentSize(), a) * (AxisOf(m_anchorMax, a) - AxisOf(m_anchorMin, a)));
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    Modify(true, [&] {
        const float anchor = end ? 1.0f : 0.0f;
        SetAxisOf(m_anchorMin, a, anchor);
        SetAxisOf(m_anchorMax, a, anchor);
        SetAxisOf(m_sizeDelta, a, size);
        const float pivot = AxisOf(m_pivot, a);
        // The pivot lies inward from the edge, hence the negative sign at the top and right. Inset
        // 10, size 50 and pivot 0.5 give 10 + 25 = 35 from the left edge, or -10 - 25 = -35 from
        // the right. The other axis is untouched.
        SetAxisOf(m_anchoredPosition, a, end ? -inset - size * (1 - pivot) : inset + size * pivot);
    });
}

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.yMin()}};
}

RectMatrix RectTransform::LocalToWorld() const {
    SyncChain();
    // Composed from the local placements (as Transform does) rather than by differences of
    // transformed points, which lose precision far from the origin.
    RectMatrix world;
    for (const Transform* t = this; t; t = t->parent()) {
        const float radians = t->localRotation() * Mathf::Deg2Rad;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        const Vector3 scale = t->localScale(), position = t->localPosition();
        const Vector2 axisX{cosine * scale.x, sine * scale.x}, axisY{-sine * scale.y, cosine * scale.y};
        const auto apply = [&](Vector2 v) { return axisX * v.x + axisY * v.y; };
        // Each step wraps the map built so far in the next transform outward. Only the origin
        // receives the position; the axes are directions and are just rotated and scaled.
        world = {apply(world.origin) + position.xy(), apply(world.axisX), apply(world.axisY)};
    }
    return world;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    const RectMatrix matrix = LocalToWorld();
    std::array<Vector2, 4> corners = GetLocalCorners();
    for (Vector2& corner : corners) corner = matrix.Apply(corner);
    return corners;
}

namespace {

// All four corners are compared because rotation or a flipped axis changes which one is leftmost
// or topmost. With y down, the top is the smallest y.
PixelRect BoxAround(const std::array<Vector2, 4>& corners) {
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vector2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

PixelRect RectTransform::WorldBounds() const { return BoxAround(GetWorldCorners()); }

PixelRect RectTransform::WorldBoundsUnder(const RectMatrix& parent) const {
    SyncSelf();
    const float rotation = localRotation();
    Vector2 axisX{1, 0}, axisY{0, 1};
    // Unrotated elements skip the sine and cosine, since the axes already hold what a zero angle
    // would give.
    if (rotation != 0) {
        const float radians = rotation * Mathf::Deg2Rad;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        axisX = {cosine, sine};
        axisY = {-sine, cosine};
    }
    const Vector3 scale = localScale(), position = localPosition();
    axisX = axisX * scale.x;
    axisY = axisY * scale.y;
    const auto toParent = [&](Vector2 v) { return axisX * v.x + axisY * v.y + position.xy(); };
    std::array<Vector2, 4> corners = GetLocalCorners();
    // A corner goes through this element's own placement first and then through the parent's map,
    // so the box is only as current as the matrix passed in.
    for (Vector2& corner : corners) corner = parent.Apply(toParent(corner));
    return BoxAround(corners);
}

void RectTransform::OnEnable() { Refresh(); }

// The RectTransform is handed over at construction, here and in the two functions below, so RectOf
// accepts the new object.
GameObject& CreateUiObject(GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name), std::make_unique<RectTransform>());
}

GameObject& CreateUiRoot(Scene& scene, std::string name) {
    return scene.CreateRoot(std::move(name), std::make_unique<RectTransform>());
}

std::unique_ptr<GameObject> MakeUiObject(std::string name) {
    return std::make_unique<GameObject>(std::move(name), std::make_unique<RectTransform>());
}

RectTransform& RectOf(GameObject& object) {
    if (RectTransform* rect = AsRect(object.transform())) return *rect;
    throw EngineError("GameObject '" + object.Path() +
                      "' has a plain Transform; create interface elements with CreateUiObject");
}

}  // namespace engine
