/*
 * Shows a control's state by tinting its target graphic. Pointer and selection handlers only
 * record flags; EvaluateAndTransition turns these, together with interactability, into one state
 * and starts a colour fade when it differs from the state shown. Update repeats that check each
 * frame and ends timed flashes, which hold the Pressed look meanwhile. Enabling and disabling
 * reset the flags and apply colours without a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiMath.h"

namespace engine {

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_interactable) return;
    m_interactable = interactable;
    if (!interactable) {
        // A control that can no longer be used gives up the selection, but only if it holds it, so
        // another control's selection is untouched.
        EventSystem* events = EventSystem::current();
        if (events && events->currentSelectedGameObject() == &gameObject())
            events->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    // Repaints the state already shown, at once: the state has not changed, so
    // EvaluateAndTransition would do nothing.
    if (isActiveAndEnabled()) DoStateTransition(m_shownState, true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = graphic;
    if (isActiveAndEnabled()) DoStateTransition(m_shownState, true);
}

// The order is the priority: a control that is selected, hovered and held down shows Pressed, and
// one that is not interactable shows Disabled whatever its flags say.
Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition() {
    if (!isActiveAndEnabled()) return;
    // Zero or more means a flash is running. The handlers still update their flags, and the first
    // check after the flash shows the state these add up to.
    if (m_flashUntil >= 0) return;
    const SelectionState state = ComputeState();
    if (state == m_shownState) return;
    m_shownState = state;
    DoStateTransition(state, false);
}

void Selectable::FlashPressed(float seconds) {
    if (!isActiveAndEnabled()) return;
    m_flashUntil = Engine::Current().time().unscaledTime + seconds;
    // If Pressed is already showing, only the end time moves; the fade is not started again.
    if (m_shownState != SelectionState::Pressed) {
        m_shownState = SelectionState::Pressed;
        DoStateTransition(SelectionState::Pressed, false);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (m_transition != Transition::ColorTint) return;
    Graphic* graphic = m_targetGraphic.TryGet();
    if (!graphic) return;
    Color tint = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            tint = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = m_colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = m_colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = m_colors.disabledColor;
            break;
    }
    // The multiplier scales alpha as well as the colour channels, so a value below 1 also makes
    // the graphic more transparent.
    tint = {tint.r * m_colors.colorMultiplier, tint.g * m_colors.colorMultiplier,
            tint.b * m_colors.colorMultiplier, tint.a * m_colors.colorMultiplier};
    graphic->CrossFadeColor(tint, instant ? 0 : m_colors.fadeDuration, true, true);
}

void Selectable::OnEnable() {
    // Looks again for a graphic on this object in case none was set or found before.
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
    m_flashUntil = -1;
    EventSystem* events = EventSystem::current();
    // The selection may have changed while this was disabled, so it is read from the event system
    // rather than from the old flag.
    m_hasSelection = events && events->currentSelectedGameObject() == &gameObject();
    m_shownState = ComputeState();
    // Instant, so the control appears in its right colour instead of fading into it.
    DoStateTransition(m_shownState, true);
}

void Selectable::OnDisable() {
    // Enter, up and deselect events may not arrive in matching pairs around a disable; clearing
    // the flags keeps a control from coming back stuck in Pressed or Highlighted.
    m_pointerInside = m_pointerDown = m_hasSelection = false;
    m_flashUntil = -1;
    m_shownState = SelectionState::Normal;
    // White removes the tint, leaving the graphic its own colour while this component is off.
    if (Graphic* graphic = m_targetGraphic.TryGet()) graphic->CrossFadeColor(Color::White(), 0, true, true);
}

void Selectable::Update() {
    if (m_flashUntil >= 0 && Engine::Current().time().unscaledTime >= m_flashUntil) m_flashUntil = -1;
    // Also catches changes nobody announces, such as a CanvasGroup above turning interaction off.
    EvaluateAndTransition();
}

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    // Pressed first, so selecting on the way does not show Selected for a moment.
    m_pointerDown = true;
    if (IsInteractable() && m_selectOnClick) {
        if (EventSystem* events = eventData.eventSystem()) events->SetSelectedGameObject(&gameObject());
    }
    // Needed even after selecting, since an unchanged selection or selectOnClick being off may
    // leave nothing else to show the press.
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    m_pointerDown = false;
    // With the press gone, the control falls back to Selected if it holds the selection, else to
    // Highlighted or Normal.
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The press flag is left alone, so a control held down keeps its Pressed look when the pointer
    // slides off, until OnPointerUp.
    m_pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    m_hasSelection = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    m_hasSelection = false;
    EvaluateAndTransition();
}

}  // namespace engine
