#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

/// The tints of a colour-tint transition, multiplied with the target graphic's colour.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  ///< seconds of real time
};

/// Base of the controls: tracks whether the pointer is over it, pressing it, and whether
/// it is selected, and shows its visual state. The state is Disabled when not
/// interactable (itself or through a CanvasGroup above), else Pressed, Selected,
/// Highlighted (pointer over it), Normal, in that order of precedence.
///
/// DoStateTransition(state, instant) shows a state: it runs with instant = true when the
/// control is enabled, and with instant = false on every change of state after that.
/// The default tints the target graphic (the Graphic on its own object unless set).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    enum class Transition { None, ColorTint };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Interactable itself and not switched off by a CanvasGroup above.
    bool IsInteractable() const;

    Transition transition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const { return m_targetGraphic.TryGet(); }
    void SetTargetGraphic(Graphic* graphic);
    /// Whether a click selects the control (and keyboard submit then reaches it).
    bool selectOnClick() const { return m_selectOnClick; }
    void SetSelectOnClick(bool select) { m_selectOnClick = select; }

    /// The state shown now.
    SelectionState currentSelectionState() const { return m_shownState; }
    /// Makes this the selected object of the event system.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool isPointerInside() const { return m_pointerInside; }
    bool isPointerDown() const { return m_pointerDown; }
    bool hasSelection() const { return m_hasSelection; }
    /// Shows Pressed for `seconds` of real time (a keyboard submit), then the real state.
    void FlashPressed(float seconds);
    /// Re-evaluates the state and shows it when it changed.
    void EvaluateAndTransition();

private:
    SelectionState ComputeState() const;

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    bool m_selectOnClick = true;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_hasSelection = false;
    SelectionState m_shownState = SelectionState::Normal;
    double m_flashUntil = -1;
};

}  // namespace engine
