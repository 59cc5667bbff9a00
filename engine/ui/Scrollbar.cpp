/*
 * Keeps a value and a handle size between 0 and 1 and draws them by setting the handle's anchors
 * within its parent. Pointer input is converted to a value and goes through SetValue; Set snaps
 * it, moves the handle and notifies listeners only on a change. Presses on or beside the handle go
 * to OnPointerDown, while OnBeginDrag stores the grabbed point that UpdateDrag needs afterwards.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiMath.h"

namespace engine {

int Scrollbar::axis() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::reverse() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

// Rounds to evenly spaced stops that include both ends: with 5 steps, 0.6 becomes round(2.4) / 4 =
// 0.5. Zero or one step leaves the value continuous and avoids dividing by zero.
float Scrollbar::Snap(float value) const {
    value = Mathf::Clamp01(value);
    if (m_steps > 1)
        value = std::round(value * static_cast<float>(m_steps - 1)) / static_cast<float>(m_steps - 1);
    return value;
}

void Scrollbar::Set(float value, bool notify) {
    const float snapped = Snap(value);
    // Compared after snapping, so dragging within one step neither redraws nor notifies.
    if (snapped == m_value) return;
    m_value = snapped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size) {
    m_size = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    m_steps = std::clamp(steps, 0, 11);
    // Snaps the present value to the new steps, which notifies listeners if it shifts.
    Set(m_value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_handleRect.TryGet();
    if (!handle) return;
    const int a = axis();
    // The handle travels only over the space it leaves free. Value 0.5 with size 0.2 gives 0.4, so
    // the anchors are 0.4 and 0.6; value 1 ends exactly at 1. Reversed directions measure the same
    // distance from the far end.
    const float movement = Mathf::Clamp01(m_value) * (1 - m_size);
    Vector2 anchorMin{0, 0}, anchorMax{1, 1};
    if (reverse()) {
        SetAxisOf(anchorMin, a, 1 - movement - m_size);
        SetAxisOf(anchorMax, a, 1 - movement);
    } else {
        SetAxisOf(anchorMin, a, movement);
        SetAxisOf(anchorMax, a, movement + m_size);
    }
    handle->SetAnchors(anchorMin, anchorMax);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = m_handleRect.TryGet();
    RectTransform* container = handle ? handle->parentRect() : nullptr;
    if (!container) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, eventData.position, local))
        return;
    const Rect area = container->rect();
    // Taking off the grab offset gives where the handle's centre belongs, measured from the
    // container's lower corner.
    const Vector2 handleCentre = local - m_offset - area.min();
    // Rect size less sizeDelta is the part spanned by the anchors; half of it leads from the
    // centre to the lower anchor, which is what the value controls. In a container 200 long with
    // size 0.2, a centre at 100 gives 80, and 80 / 160 is 0.5.
    const Vector2 handleCorner = handleCentre - (handle->rect().size() - handle->sizeDelta()) * 0.5f;
    const int a = axis();
    const float remaining = AxisOf(area.size(), a) * (1 - m_size);
    // A handle that fills the container has nowhere to go, and the division below would fail.
    if (remaining <= 0) return;
    const float fraction = AxisOf(handleCorner, a) / remaining;
    SetValue(reverse() ? 1 - fraction : fraction);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* handle = m_handleRect.TryGet();
    if (!handle) return;
    m_dragFromHandle = RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position);
    if (m_dragFromHandle) return;
    // Beside the handle: one page towards the pointer.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, local)) return;
    const float towards = AxisOf(local, axis()) - AxisOf(handle->rect().center(), axis());
    // The floor of 0.1 keeps paging useful when the handle is tiny. A reversed bar flips the sign,
    // because its value grows against the axis.
    const float step = std::max(m_size, 0.1f) * (towards > 0 ? 1.0f : -1.0f) * (reverse() ? -1.0f : 1.0f);
    SetValue(m_value + step);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* handle = m_handleRect.TryGet();
    m_offset = {};
    // Tests where the press began, as the pointer may have moved since. The offset keeps the
    // grabbed point under the pointer; after a press beside the handle it stays zero and the
    // handle centres on the pointer.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pressPosition)) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.pressPosition,
                                                                     local)) {
            m_offset = local - handle->rect().center();
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

// The handle follows from the first movement instead of waiting for a drag threshold.
void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
