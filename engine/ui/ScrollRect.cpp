/*
 * Moves a content rectangle under a view rectangle in answer to drags, the wheel, linked scroll
 * bars and code, by writing the content's anchored position. UpdateBounds measures view and
 * content in the view's local space; CalculateOffset reads those stored bounds, so they must be
 * fresh before it runs. The drag and wheel handlers move the content at once, while LateUpdate
 * adds spring and inertia. LateUpdate also compares position and bounds with those of its last
 * report, and on a difference refreshes the bars and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

// Turns a pull past the end into the smaller distance shown: about 0.55 of a tiny pull, then ever
// less, staying below viewSize. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about
// 43. The sign follows the pull.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards the target (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it, and stays between 0 and 1 however long the frame
    // is.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step carries the value past the target; landing exactly on it prevents a swing
    // back, and the velocity becomes 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* viewport = m_viewport.TryGet()) return *viewport;
    return RectOf(gameObject());
}

void ScrollRect::Link(Ref<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis) {
    // Must come before the slot and the id are overwritten, or the old bar would go on moving this
    // view.
    if (Scrollbar* old = slot.TryGet()) old->onValueChanged.RemoveListener(listener);
    slot = scrollbar;
    listener = 0;
    if (!scrollbar) return;
    // The lambda holds a Ref rather than a bare this, so a bar that outlives the view finds
    // nothing to move.
    listener = scrollbar->onValueChanged.AddListener([self = Ref<ScrollRect>(this), axis](float value) {
        if (ScrollRect* scroll = self.TryGet()) scroll->SetNormalizedPosition(value, axis);
    });
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* scrollbar) {
    Link(m_horizontalScrollbar, m_horizontalListener, scrollbar, 0);
}
void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    Link(m_verticalScrollbar, m_verticalListener, scrollbar, 1);
}

// Makes the next LateUpdate refresh the bars and raise onValueChanged even if nothing moved, and
// keeps it from measuring a drag velocity against a position from before the view was disabled.
void ScrollRect::OnEnable() { m_havePrev = false; }

// With the drag flag cleared, further OnDrag calls are ignored until a new OnBeginDrag, and no old
// glide resumes on enabling.
void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

// Takes the content's corners from world space into the view's local space and returns the box
// around them, so a rotated content yields its enclosing upright box. Without content, or when the
// view's matrix cannot be inverted, the bounds are empty.
ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* content = m_content.TryGet();
    if (!content) return {};
    const RectMatrix view = viewRect().LocalToWorld();
    // Starts inside out, so the first corner replaces both ends.
    Bounds bounds{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                  {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vector2& corner : content->GetWorldCorners()) {
        Vector2 local;
        if (!view.Invert(corner, local)) return {};
        bounds.min = {std::min(bounds.min.x, local.x), std::min(bounds.min.y, local.y)};
        bounds.max = {std::max(bounds.max.x, local.x), std::max(bounds.max.y, local.y)};
    }
    return bounds;
}

void ScrollRect::UpdateBounds() {
    const Rect view = viewRect().rect();
    m_viewBounds = {view.min(), view.max()};
    m_contentBounds = ContentBoundsInView();
    RectTransform* content = m_content.TryGet();
    if (!content) return;
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 size = m_contentBounds.size();
    Vector2 centre = (m_contentBounds.min + m_contentBounds.max) * 0.5f;
    const Vector2 excess = m_viewBounds.size() - size;
    const Vector2 pivot = content->pivot();
    // Growing the box this way keeps its pivot point in place. With a view of 0 to 100, content
    // from 60 to 100 and pivot 1, the excess is 60, the centre moves from 80 to 50, and the box
    // becomes 0 to 100: a short list resting at the top counts as in place.
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_viewBounds.size().y;
    }
    m_contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes any gap between the content's ends and the view's after a
// move by delta; zero means no gap. With a view of 0 to 100, content of 0 to 300 and delta 20, the
// left end lands at 20 and the result is -20. Axes that are switched off, and Unrestricted
// movement, get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = m_contentBounds.min, max = m_contentBounds.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > m_viewBounds.min.x) {
            offset.x = m_viewBounds.min.x - min.x;
        } else if (max.x < m_viewBounds.max.x) {
            offset.x = m_viewBounds.max.x - max.x;
        }
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < m_viewBounds.max.y) {
            offset.y = m_viewBounds.max.y - max.y;
        } else if (min.y > m_viewBounds.min.y) {
            offset.y = m_viewBounds.min.y - min.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_content.TryGet();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // An axis that is switched off keeps its present position, whatever the caller worked out for
    // it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    // Leaves the stored bounds matching the new position for the offset and bar calculations that
    // follow.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // A press catches gliding content, even if no drag follows.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !m_content) return;
    // The cursor and content positions saved here are the fixed base for the whole drag. OnDrag
    // measures from them rather than from the previous event, so rounding and rubber-band losses
    // do not add up.
    UpdateBounds();
    m_pointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                             m_pointerStartLocalCursor);
    m_contentStartPosition = m_content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    m_dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_dragging || eventData.button != InputButton::Left || !isActiveAndEnabled() || !m_content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position, local))
        return;
    UpdateBounds();
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocalCursor);
    // CalculateOffset expects a move relative to the bounds just measured, hence the difference
    // from the current position.
    const Vector2 offset = CalculateOffset(position - m_content->anchoredPosition());
    // This first puts the content exactly at its end. Elastic movement then gives part of the pull
    // back: 100 too far right in a view 200 wide makes the offset -100, RubberDelta about -43, and
    // the content rests about 43 past its end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !m_content) return;
    UpdateBounds();
    // How far on each axis the wheel asks to go: turned towards the user, further down; tilted
    // right, further right. Going further moves the content up or left.
    const Vector2 wheel = eventData.scrollDelta;
    // A wheel value of -1 on y makes down 1, so with a sensitivity of 40 the content rises 40
    // units and shows what lies below.
    float down = -wheel.y, right = wheel.x;
    // A view that moves one way takes either turn of the wheel, whichever is larger.
    if (vertical && !horizontal) {
        if (std::fabs(right) > std::fabs(down)) down = right;
        right = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(down) > std::fabs(right)) right = down;
        down = 0;
    }
    const Vector2 delta{-right, down};
    Vector2 position = m_content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic movement is not limited here: the wheel may carry the content past its end, and
    // LateUpdate springs it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - m_content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.TryGet();
    if (!content) return;
    UpdateBounds();
    // Unscaled time keeps the scrolling speed independent of the game's time scale.
    const float deltaTime = Engine::Current().time().unscaledDeltaTime;
    // With no movement added, this is how far the content already lies past its ends.
    Vector2 offset = CalculateOffset({});
    if (!m_dragging && deltaTime > 0 && (offset != Vector2{} || m_velocity != Vector2{})) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = AxisOf(m_velocity, axis);
            // Each axis picks its own motion: the spring where the content is past its end,
            // otherwise the glide, otherwise a stop. One axis can spring back while the other
            // still glides.
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                const float current = AxisOf(position, axis);
                const float target = current + AxisOf(offset, axis);
                float next = SmoothDamp(current, target, speed, elasticity, deltaTime);
                if (std::fabs(speed) < 1) speed = 0;
                // The spring creeps for seconds over the last fraction of a unit: land instead.
                if (std::fabs(target - next) < 0.5f) {
                    next = target;
                    speed = 0;
                }
                SetAxisOf(position, axis, next);
            } else if (inertia) {
                // The power makes the slowing independent of frame rate: at 0.135, a speed of 1000
                // falls to 135 after one second, however many frames that took. Speeds below 1
                // unit per second end the glide.
                speed *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(speed) < 1) speed = 0;
                SetAxisOf(position, axis, AxisOf(position, axis) + speed * deltaTime);
            } else {
                speed = 0;
            }
            SetAxisOf(m_velocity, axis, speed);
        }
        if (movementType == MovementType::Clamped) {
            // Measured again for the new position, because the glide may have just crossed an end.
            offset = CalculateOffset(position - content->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    // Estimates the speed a released drag will glide with. A frame of 0.02 s moves the estimate 20
    // percent towards the newest speed, which evens out jerky pointer input; frames of 0.1 s or
    // more take it over fully. It needs the previous position, so it must run before that is
    // replaced below.
    if (m_dragging && inertia && deltaTime > 0 && m_havePrev) {
        const Vector2 newVelocity = (content->anchoredPosition() - m_prevPosition) / deltaTime;
        m_velocity = Lerp(m_velocity, newVelocity, std::min(1.0f, deltaTime * 10));
    }
    if (!m_havePrev || !(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        content->anchoredPosition() != m_prevPosition) {
        UpdateScrollbars(offset);
        onValueChanged.Invoke(normalizedPosition());
        m_prevViewBounds = m_viewBounds;
        m_prevContentBounds = m_contentBounds;
        m_prevPosition = content->anchoredPosition();
        m_havePrev = true;
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* bar = m_horizontalScrollbar.TryGet()) {
        const float contentSize = m_contentBounds.size().x;
        // The handle shows the visible share of the content and shrinks while the content is
        // pulled past an end: view 100 and content 400 give 0.25, and 20 units of overpull make it
        // 0.2.
        bar->SetSize(contentSize > 0
                         ? Mathf::Clamp01((m_viewBounds.size().x - std::fabs(offset.x)) / contentSize)
                         : 1);
        // Setting the value silently matters: a notification would return through the listener
        // added in Link to SetNormalizedPosition, which can shift the content and clear its
        // velocity.
        bar->SetValueWithoutNotify(NormalizedPosition(0));
    }
    if (Scrollbar* bar = m_verticalScrollbar.TryGet()) {
        const float contentSize = m_contentBounds.size().y;
        bar->SetSize(contentSize > 0
                         ? Mathf::Clamp01((m_viewBounds.size().y - std::fabs(offset.y)) / contentSize)
                         : 1);
        bar->SetValueWithoutNotify(NormalizedPosition(1));
    }
}

// Divides the part hidden before the view's lower end by all that is hidden. View 0 to 100 and
// content -150 to 150 give 150 / 200 = 0.75. Content that fits has nothing hidden, so it reports 0
// or 1 and avoids the division by zero.
float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    const float content = AxisOf(m_contentBounds.size(), axis), view = AxisOf(m_viewBounds.size(), axis);
    if (content <= view + 1e-4f)
        return AxisOf(m_viewBounds.min, axis) > AxisOf(m_contentBounds.min, axis) ? 1 : 0;
    return (AxisOf(m_viewBounds.min, axis) - AxisOf(m_contentBounds.min, axis)) / (content - view);
}

// The inverse of NormalizedPosition: for 0.75 with 200 hidden and the view starting at 0, the
// content must start at -150. The value is not clamped, so one outside 0 to 1 places the content
// past its end.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_content.TryGet();
    if (!content) return;
    UpdateBounds();
    const float hidden = AxisOf(m_contentBounds.size(), axis) - AxisOf(m_viewBounds.size(), axis);
    const float contentMin = AxisOf(m_viewBounds.min, axis) - value * hidden;
    const float delta = contentMin - AxisOf(m_contentBounds.min, axis);
    if (std::fabs(delta) <= 0.01f) return;
    // The content is a child of the viewport: view units are its parent's units.
    Vector2 anchored = content->anchoredPosition();
    SetAxisOf(anchored, axis, AxisOf(anchored, axis) + delta);
    // Written directly, not through SetContentAnchoredPosition, so it also works on an axis
    // switched off for the user.
    content->SetAnchoredPosition(anchored);
    // Otherwise an earlier glide would carry the content away from the place just set.
    SetAxisOf(m_velocity, axis, 0);
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedPosition(0), NormalizedPosition(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    // The second call reads the anchored position again, so it keeps what the first one set.
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }

}  // namespace engine
