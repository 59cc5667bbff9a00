/*
 * Handles the picker's close and start buttons; m_closing lets only the first click through,
 * whichever button it was.
 */
#include "game/focus/SelectTimeManager.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/focus/FocusClockManager.h"
#include "game/frame/popup/PopupClosing.h"

namespace ScenesScripts::FocusClock {

void SelectTimeManager::Button_Click_Close() {
    // A second click while it shrinks would start a second shrink of a panel already going.
    if (m_closing) return;
    m_closing = true;
    Common::ShrinkThenDestroy(engine::Ref(&engine::RectOf(gameObject())),
                              engine::Ref(&Common::ParentOrSelf(gameObject())), kCloseSeconds);
}

void SelectTimeManager::Button_Click_Start() {
    // Checked here too, because Button_Click_Close returns silently and the clock would be started
    // again.
    if (m_closing) return;
    // Closing comes first, so the picker goes away even when no clock is found.
    Button_Click_Close();
    engine::GameObject* eventSystem = engine::GameObject::Find("EventSystem");
    FocusClockManager* clock = eventSystem ? eventSystem->GetComponent<FocusClockManager>() : nullptr;
    if (!clock) throw engine::EngineError("No FocusClockManager on \"EventSystem\" to start");
    clock->StartClock();
}

}  // namespace ScenesScripts::FocusClock
