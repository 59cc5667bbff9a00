/*
 * Selects the control on its own object at start, unless unlessActive is showing, and passes a
 * cancel event on to onEscape.
 */
#include "game/frame/PopupKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace Common {

void PopupKeyboard::Start() {
    if (unlessActive && unlessActive->activeInHierarchy()) return;
    if (auto* control = GetComponent<engine::Selectable>()) control->Select();
}

void PopupKeyboard::OnCancel(engine::BaseEventData&) {
    if (onEscape) onEscape();
}

}  // namespace Common
