/*
 * Turns a popup request into a fresh template instance with its texts and actions filled in. The
 * Pop functions share one path: instantiate, find the controller, write through its fields, return
 * the popup root. ShowLoading instead keeps a Ref to its overlay and checks it again on each call,
 * because the overlay belongs to the scene and can vanish before its owner does.
 */
#include "game/frame/popup/PopupManager.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupDialogControler.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/popup/PopupPaths.h"

namespace Common {

namespace {
engine::GameObject& Instantiate(std::string_view templatePath) {
    return engine::Engine::Current().resources().Instantiate(templatePath);
}

/// The controller of a fresh instance; a template without one is a packaging fault, and the
/// half-made instance is removed so it cannot block the screen.
template <class Controller>
Controller& ControllerOf(engine::GameObject& instance, std::string_view templatePath) {
    // The search covers children because a controller need not be on the root: the island's sits
    // on a child object.
    if (auto* controller = instance.GetComponentInChildren<Controller>(true)) return *controller;
    engine::Destroy(instance);
    throw engine::EngineError("The template '" + std::string(templatePath) + "' has no popup controller");
}

void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (label) label->SetText(std::string(text));
}

void AddClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    // An empty std::function throws when called, so a missing action adds no listener at all.
    if (button && action) button->onClick.AddListener(std::move(action));
}

void CollectTitles(engine::GameObject& object, std::vector<engine::Text*>& titles) {
    // The match is exact and case-sensitive: it finds the wait overlay's "title" label but would
    // pass over an object named "Title".
    if (object.name() == "title") {
        if (auto* text = object.GetComponent<engine::Text>()) titles.push_back(text);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) CollectTitles(object.GetChild(i), titles);
}
}  // namespace

engine::GameObject& PopupManager::PopMessage(std::string_view title, std::string_view content,
                                             std::function<void()> action) {
    engine::GameObject& popup = Instantiate(PopupPaths::Message);
    auto& controller = ControllerOf<PopupMessageControler>(popup, PopupPaths::Message);
    SetText(controller.Title, title);
    SetText(controller.Content, content);
    if (action) {
        // The action goes into Call rather than onto the OK button, so each control bound to Close
        // runs it, the cross and Escape included.
        controller.Call = std::move(action);
    } else if (controller.OKButton) {
        controller.OKButton->gameObject().SetActive(false);
    }
    return popup;
}

engine::GameObject& PopupManager::PopDialog(std::string_view title, std::string_view content,
                                            std::function<void()> action_OK,
                                            std::function<void()> action_cancel) {
    engine::GameObject& popup = Instantiate(PopupPaths::Dialog);
    auto& controller = ControllerOf<PopupDialogControler>(popup, PopupPaths::Dialog);
    SetText(controller.Title, title);
    SetText(controller.Content, content);
    AddClick(controller.OKButton, std::move(action_OK));
    // Escape runs this action too, because the dialog's layer answers it by pressing the Cancel
    // button.
    AddClick(controller.CancelButton, std::move(action_cancel));
    return popup;
}

engine::GameObject& PopupManager::PopDynamicIsland(std::string_view title, std::string_view content,
                                                   std::shared_ptr<const engine::PictureData> icon) {
    engine::GameObject& popup = Instantiate(PopupPaths::DynamicIsland);
    auto& island = ControllerOf<Common::PopupDynamicIsland>(popup, PopupPaths::DynamicIsland);
    SetText(island.Title, title);
    SetText(island.Content, content);
    // The icon has to be in place before the island's Start, which removes the icon element when
    // there is none.
    island.ICON = std::move(icon);
    return popup;
}

PopupManager::ShowLoading::ShowLoading(std::string_view _Title)
    : m_overlay(Instantiate(PopupPaths::WaitLoading)) {
    // An empty title keeps the template's own text; calling SetTitle with an empty string would
    // blank it.
    if (!_Title.empty()) SetTitle(_Title);
}

void PopupManager::ShowLoading::SetTitle(std::string_view _Title) {
    engine::GameObject* overlay = m_overlay.TryGet();
    if (!overlay) return;
    std::vector<engine::Text*> titles;
    CollectTitles(*overlay, titles);
    for (engine::Text* text : titles) text->SetText(std::string(_Title));
}

bool PopupManager::ShowLoading::KillLoading() {
    engine::GameObject* overlay = m_overlay.TryGet();
    if (!overlay) return false;
    // Destruction waits for the end of the frame; forgetting the overlay now makes a second
    // KillLoading in the same frame report it gone.
    m_overlay.Reset();
    try {
        engine::Destroy(*overlay);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool PopupManager::ShowLoading::SetActive(bool ActiveState) {
    // After KillLoading the Ref is already empty, so this returns false even while the overlay
    // waits for the end of the frame.
    engine::GameObject* overlay = m_overlay.TryGet();
    if (!overlay) return false;
    try {
        overlay->SetActive(ActiveState);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace Common
