/*
 * Funnels left clicks and submits into one guarded press that invokes onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // Tested again because an onClick handler may have disabled the button.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    FlashPressed(colors().fadeDuration);
}

}  // namespace engine
