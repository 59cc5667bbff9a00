#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Image;

/// A value between minValue and maxValue shown by a fill (anchored from the start edge to
/// the value) and a handle (anchored at the value). Pressing on the slider moves the value
/// to the pointer; dragging follows it (dragging the handle keeps the grip offset).
/// onValueChanged runs only when the value changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float value() const { return m_value; }
    /// Clamped to the range (and rounded with wholeNumbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// 0 … 1 across the range.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);

    RectTransform* fillRect() const { return m_fillRect.TryGet(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return m_handleRect.TryGet(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    int axis() const;
    bool reverse() const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* ClickRect() const;

    float m_minValue = 0, m_maxValue = 1, m_value = 0;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect, m_handleRect;
    Vector2 m_offset;
};

}  // namespace engine
