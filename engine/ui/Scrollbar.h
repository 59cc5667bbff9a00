#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A handle sliding in its container: `value` 0 … 1 is its position, `size` 0 … 1 the share
/// of the container it covers (a scroll view sets it to the visible share of its content;
/// a progress bar can set value with the size it was built with). Dragging the handle moves
/// the value; pressing beside the handle pages one handle size towards the pointer.
/// onValueChanged runs only when the value changes.
class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return m_value; }
    /// Clamped to 0 … 1 (and snapped to the steps when numberOfSteps > 1).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return m_size; }
    void SetSize(float size);
    int numberOfSteps() const { return m_steps; }
    void SetNumberOfSteps(int steps);
    Direction direction() const { return m_direction; }
    void SetDirection(Direction direction);
    RectTransform* handleRect() const { return m_handleRect.TryGet(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Snap(float value) const;
    int axis() const;
    bool reverse() const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float m_value = 0;
    float m_size = 0.2f;
    int m_steps = 0;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_handleRect;
    Vector2 m_offset;
    bool m_dragFromHandle = false;
};

}  // namespace engine
