/*
 * Turns pointer presses and drags into a value between two limits and shows it through the anchors
 * of a fill and a handle. Pointer input passes through UpdateDrag as a fraction of the track and
 * ends in Set, which clamps, stores, redraws and then notifies. The grip offset recorded on a
 * press is reused by the drags that follow it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiMath.h"

namespace engine {

int Slider::axis() const {
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}
// Mirrors positions only; normalizedValue() still grows from the minimum to the maximum.
bool Slider::reverse() const {
    return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
}

float Slider::ClampValue(float value) const {
    // The limits may be set in either order, and std::clamp requires low <= high.
    const float low = std::min(m_minValue, m_maxValue), high = std::max(m_minValue, m_maxValue);
    float clamped = std::clamp(value, low, high);
    if (m_wholeNumbers) clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Compared after clamping, so SetValue(5) on a 0 to 1 slider already at 1 notifies nobody.
    if (clamped == m_value) return;
    m_value = clamped;
    // Redrawn before the listeners run, so they find the slider already showing the new value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
    // Set returns early when the value still fits, but its relative position has changed: at value
    // 5, moving the maximum from 10 to 20 shifts the handle from 0.5 to 0.25.
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction direction) {
    m_direction = direction;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (m_minValue == m_maxValue) return 0;
    return Mathf::Clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(m_minValue, m_maxValue, Mathf::Clamp01(value)));
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = rect;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into the current limits without telling listeners.
    Set(m_value, false);
    UpdateVisuals();
}

// At a normalized value of 0.25, a reversed slider places the handle at 0.75 and stretches the
// fill from 0.75 to 1; otherwise the fill runs from 0 to 0.25.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float value = reverse() ? 1 - normalizedValue() : normalizedValue();
    if (RectTransform* fill = m_fillRect.TryGet()) {
        Image* fillImage = fill->gameObject().GetComponent<Image>();
        Vector2 anchorMin{0, 0}, anchorMax{1, 1};
        if (fillImage && fillImage->type() == Image::Type::Filled) {
            // A filled image keeps its full anchors and takes the unmirrored value as its amount.
            fillImage->SetFillAmount(normalizedValue());
        } else if (reverse()) {
            SetAxisOf(anchorMin, a, value);
        } else {
            SetAxisOf(anchorMax, a, value);
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = m_handleRect.TryGet()) {
        Vector2 anchorMin{0, 0}, anchorMax{1, 1};
        SetAxisOf(anchorMin, a, value);
        SetAxisOf(anchorMax, a, value);
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

RectTransform* Slider::ClickRect() const {
    // The rectangle the value spans: the handle's container, else the fill's.
    if (RectTransform* handle = m_handleRect.TryGet()) {
        if (RectTransform* parent = handle->parentRect()) return parent;
    }
    if (RectTransform* fill = m_fillRect.TryGet()) {
        if (RectTransform* parent = fill->parentRect()) return parent;
    }
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* clickRect = ClickRect();
    if (!clickRect) return;
    const Rect area = clickRect->rect();
    const float size = AxisOf(area.size(), axis());
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position, local))
        return;
    // Measured from the area's minimum corner. On a 200 wide track, a pointer at 60 with a grip
    // offset of 10 gives (60 - 10) / 200 = 0.25, or 0.75 when reversed.
    local -= area.min();
    const float fraction = Mathf::Clamp01((AxisOf(local, axis()) - AxisOf(m_offset, axis())) / size);
    SetNormalizedValue(reverse() ? 1 - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    // Cleared on each accepted press, so an earlier grip cannot shift a press on the track.
    m_offset = {};
    RectTransform* handle = m_handleRect.TryGet();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position)) {
        // Grabbing the handle keeps the grip: the value moves with the pointer, not to it.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, local)) {
            m_offset = local - handle->rect().center();
        }
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

// Lets a drag begin with the first movement, so small adjustments are not swallowed.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

}  // namespace engine
