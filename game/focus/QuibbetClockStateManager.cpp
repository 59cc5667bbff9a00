/*
 * Passes an animation's "SetZeroSpeed" event on to the FocusClockManager, which it looks up on
 * "EventSystem" each time.
 */
#include "game/focus/QuibbetClockStateManager.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "game/focus/FocusClockManager.h"

namespace ScenesScripts::FocusClock {

// A missing object and a missing component both end in the same error.
void QuibbetClockStateManager::SetZeroSpeed() {
    engine::GameObject* eventSystem = engine::GameObject::Find("EventSystem");
    FocusClockManager* clock = eventSystem ? eventSystem->GetComponent<FocusClockManager>() : nullptr;
    if (!clock) throw engine::EngineError("No FocusClockManager on \"EventSystem\" to freeze her pose");
    clock->SetZeroSpeed();
}

// Events with other names are ignored.
void QuibbetClockStateManager::OnAnimationEvent(std::string_view functionName, std::string_view) {
    if (functionName == "SetZeroSpeed") SetZeroSpeed();
}

}  // namespace ScenesScripts::FocusClock
