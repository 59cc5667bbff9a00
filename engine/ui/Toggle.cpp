/*
 * Flips a stored flag on click or submit and shows it through the alpha of a graphic, which is
 * updated before listeners are notified.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    m_isOn = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    // A zero duration switches the graphic at once; it is hidden by alpha, not deactivated.
    if (Graphic* check = m_graphic.TryGet()) check->CrossFadeAlpha(m_isOn ? 1 : 0, 0, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Set skips unchanged values, so the initial state is shown here.
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace engine
