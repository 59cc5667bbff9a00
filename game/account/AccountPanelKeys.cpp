/*
 * Moves keyboard selection into an account panel when it starts, around its controls while it is
 * open, and back out when it is destroyed. The event system's current selection is the shared
 * state: it is read afresh on each Tab press, and only the object selected before the panel is
 * remembered.
 */
#include "game/account/AccountPanelKeys.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace GameManager {

void AccountPanelKeys::Start() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    // Read before the card takes the selection, or the card itself would be remembered as the
    // previous object.
    m_previous = events->currentSelectedGameObject();
    events->SetSelectedGameObject(&gameObject());
}

void AccountPanelKeys::OnDestroy() {
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* previous = m_previous.TryGet();
    if (!events || !previous || !previous->activeInHierarchy()) return;
    // Only when the selection is still this panel's (or nobody's): a panel opened meanwhile keeps it.
    const engine::GameObject* selected = events->currentSelectedGameObject();
    // The selection counts as the panel's own when it is empty, the card, or one of the controls
    // in tabOrder.
    const bool ours = !selected || selected == &gameObject() ||
                      std::any_of(tabOrder.begin(), tabOrder.end(),
                                  [&](const auto& control) { return control.TryGet() == selected; });
    if (ours) events->SetSelectedGameObject(previous);
}

void AccountPanelKeys::OnPointerDown(engine::PointerEventData&) {
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->SetSelectedGameObject(&gameObject());
}

void AccountPanelKeys::OnSelect(engine::BaseEventData&) {}

void AccountPanelKeys::Update() {
    if (tabOrder.empty() || !engine::Input::GetKeyDown(engine::KeyCode::Tab)) return;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    const engine::GameObject* selected = events->currentSelectedGameObject();
    const auto count = static_cast<int>(tabOrder.size());
    // Stays -1 when no control in tabOrder is selected, as when the card itself has the selection.
    int at = -1;
    for (int index = 0; index < count; ++index) {
        if (tabOrder[static_cast<std::size_t>(index)].TryGet() == selected) at = index;
    }
    if (at < 0 && selected != &gameObject()) return;  // the keys are another panel's
    const bool back = engine::Input::GetKey(engine::KeyCode::LeftShift) ||
                      engine::Input::GetKey(engine::KeyCode::RightShift);
    // Adding count - 1 steps back without going negative: with 3 controls, back from 0 gives (0 +
    // 2) % 3 = 2, and forward from 2 gives 0. From the card, Tab starts at the first control and
    // Shift+Tab at the last.
    int next = at < 0 ? (back ? count - 1 : 0) : (at + (back ? count - 1 : 1)) % count;
    // Skips destroyed or inactive controls. Bounding the tries by count ends the search when none
    // can be selected, and the selection then stays put.
    for (int tried = 0; tried < count; ++tried) {
        engine::GameObject* control = tabOrder[static_cast<std::size_t>(next)].TryGet();
        if (control && control->activeInHierarchy()) {
            events->SetSelectedGameObject(control);
            return;
        }
        next = (next + (back ? count - 1 : 1)) % count;
    }
}

}  // namespace GameManager
