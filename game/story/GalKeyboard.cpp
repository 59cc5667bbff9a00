/*
 * Lets Space and Enter advance the plot by pressing the same button a tap would. Each frame it
 * clears the selection, reads the keys and, on a fresh press, checks that the button is really
 * reachable before pressing it.
 */
#include "game/story/GalKeyboard.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/story/GalController_Reply.h"

namespace ScenesScripts::GalPlot {

namespace {

// Looks through all root objects of the active scene, since the view need not sit under this
// component. The caller only needs to know whether one exists.
GalController_Reply* OpenHistoryView() {
    GalController_Reply* found = nullptr;
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (auto* view = root->GetComponentInChildren<GalController_Reply>()) found = view;
    }
    return found;
}

}  // namespace

void GalKeyboard::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Here Space and Enter mean "go on", not "press the control clicked last" (the event system
    // submits to the selected object): nothing stays selected.
    if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(nullptr);
    const bool advance = Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) ||
                         Input::GetKeyDown(KeyCode::KeypadEnter);
    if (advance && TouchBackReachable()) TouchBack->Press();
}

// Tests the button as a pointer would: a ray at its centre must meet it first. A pop-up covering
// that point therefore blocks the keys too. With no event system or no hit the answer is no.
bool GalKeyboard::TouchBackReachable() const {
    if (!TouchBack || !TouchBack->gameObject().activeInHierarchy() || OpenHistoryView()) return false;
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const engine::RectTransform& rect = engine::RectOf(TouchBack->gameObject());
    const std::vector<engine::RaycastResult> hits =
        events->RaycastAll(engine::RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().center()));
    if (hits.empty()) return false;
    // The first hit may be a child of the button, such as a label, so its parents are searched up
    // to the root.
    for (const engine::GameObject* object = hits.front().object(); object; object = object->parent()) {
        if (object == &TouchBack->gameObject()) return true;
    }
    return false;
}

}  // namespace ScenesScripts::GalPlot
