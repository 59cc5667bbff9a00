#include "game/frame/popup/PopupKeyboard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Common {

void PopupKeyboard::Start() {
    if (unlessActive && unlessActive->activeInHierarchy()) return;
    auto* control = GetComponent<engine::Selectable>();
    if (!control) return;
    if (engine::EventSystem* events = engine::EventSystem::current())
        m_previous = events->currentSelectedGameObject();
    control->Select();
}

void PopupKeyboard::OnDestroy() {
    // The keys go back to the popup or panel below, or they would reach nothing until the next click.
    engine::EventSystem* events = engine::EventSystem::current();
    engine::GameObject* previous = m_previous.TryGet();
    if (!events || !previous || !previous->activeInHierarchy()) return;
    const engine::GameObject* selected = events->currentSelectedGameObject();
    if (selected && selected != &gameObject()) return;
    events->SetSelectedGameObject(previous);
}

}  // namespace Common
