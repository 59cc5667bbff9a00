#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

/// A scroll view: `content` (a child of `viewport`, which defaults to this element)
/// moves under the viewport when dragged or scrolled with the wheel. Elastic movement
/// lets the content be pulled past its ends and springs it back; Clamped stops it at the
/// ends; inertia keeps a released drag gliding. The viewport normally carries a
/// RectMask2D so that the content is clipped to it. Linked scroll bars show and set the
/// position. Timings use real time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// The normalised position after every movement.
    UiEvent<Vector2> onValueChanged;

    RectTransform* content() const { return m_content.TryGet(); }
    void SetContent(RectTransform* content) { m_content = content; }
    /// The viewport, or this element when none is set.
    RectTransform& viewRect() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  ///< seconds the spring takes to pull the content back
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< velocity kept per second
    /// Canvas units per wheel notch.
    float scrollSensitivity = 40;

    Scrollbar* horizontalScrollbar() const { return m_horizontalScrollbar.TryGet(); }
    Scrollbar* verticalScrollbar() const { return m_verticalScrollbar.TryGet(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar);
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    /// 0 … 1 per axis: x 0 shows the content's left end, y 0 its bottom end, y 1 its top.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    void SetVerticalNormalizedPosition(float position);
    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    /// True between the start and the end of a drag of the content.
    bool dragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);
    void UpdateScrollbars(Vector2 offset);
    void Link(Ref<Scrollbar>& slot, int& listener, Scrollbar* scrollbar, int axis);

    Ref<RectTransform> m_content, m_viewport;
    Ref<Scrollbar> m_horizontalScrollbar, m_verticalScrollbar;
    int m_horizontalListener = 0, m_verticalListener = 0;

    Bounds m_viewBounds, m_contentBounds;
    Bounds m_prevViewBounds, m_prevContentBounds;
    Vector2 m_prevPosition;
    bool m_havePrev = false;
    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStartLocalCursor, m_contentStartPosition;
};

}  // namespace engine
