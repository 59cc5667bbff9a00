/*
 * Runs one item of the plot list, from its lock state to the opening of its start panel. Start
 * evaluates the condition against the save record and sets the marks. Button_Click_Select copies
 * the item into a new panel and publishes the selection in static fields of PlotIStartterManager
 * and GalManager, so the item pressed last decides what starts.
 */
#include "game/story/PlotItemController.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalManager.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotListManager.h"
#include "game/story/StoryPaths.h"
#include "game/story/UnlockCondition.h"
#include "game/story/XmlText.h"

namespace ScenesScripts::GalPlot {

namespace {

constexpr engine::Color kLockedTint{0.55f, 0.55f, 0.6f, 1};

/// The start panel template, taken again when the held one is not the current engine's
/// registration (a later engine of the same process registers its own).
const engine::Prefab& StartPanelTemplate() {
    engine::Resources& resources = engine::Engine::Current().resources();
    std::shared_ptr<const engine::Prefab> registered = resources.LoadTemplate(StoryPaths::PlotInfoCanvas);
    // Compares pointers, not contents: a template registered anew replaces the held one.
    if (PlotItemController::PlotInfo != registered) PlotItemController::PlotInfo = std::move(registered);
    return *PlotItemController::PlotInfo;
}

}  // namespace

void PlotItemController::Start() {
    if (EnableCondition) {
        IsEnable = ConditionIsMet(*EnableCondition, GameManager::GameDataManager::GameData);
    } else {
        // Every entry should carry a "condition", if only an empty one; without it the plot stays open.
        engine::Debug::LogError("Plot list: plot '" + ID + "' has no condition; it is left unlocked");
    }
    // Fetching the template early brings a missing panel to the log when the list appears. The
    // item stays usable, and a press tries again.
    try {
        StartPanelTemplate();
    } catch (const engine::EngineError& error) {
        engine::Debug::LogError(std::string("Plot list: no start panel: ") + error.what());
    }
    if (!IsEnable) ShowLocked();
    if (engine::GameObject* done = DoneMark.TryGet())
        done->SetActive(IsPlotDone(GameManager::GameDataManager::GameData, ID));
}

void PlotItemController::ShowLocked() {
    if (engine::Image* picture = PlotImg.TryGet()) picture->SetColor(kLockedTint);
    if (engine::GameObject* mark = LockMark.TryGet()) mark->SetActive(true);
}

void PlotItemController::Button_Click_Select() {
    engine::GameObject& panel = engine::Engine::Current().resources().Instantiate(StartPanelTemplate());
    auto* starter = panel.GetComponentInChildren<PlotIStartterManager>(true);
    if (!starter) {
        // The panel already exists here, so it is removed before the throw. The selection is still
        // the previous one, as it is written further down.
        engine::Destroy(panel);
        throw engine::EngineError("The start panel template carries no PlotIStartterManager");
    }
    if (engine::Text* title = starter->Title.TryGet()) title->SetText(PlotText ? PlotText->text() : "");
    if (engine::Text* description = starter->Description.TryGet()) description->SetText(Description);
    // An item without a sprite leaves the template's own picture and colour in place.
    if (engine::Image* picture = starter->PlotImg.TryGet(); picture && PlotImg && PlotImg->sprite()) {
        picture->SetSprite(PlotImg->sprite());
        picture->SetColor(IsEnable ? engine::Color::White() : kLockedTint);
    }

    PlotIStartterManager::ID = ID;
    GalManager::PlotData.XE_Reward = XE_Reward;
    // Cleared on each selection; otherwise the notice of a locked plot chosen earlier would also
    // refuse an unlocked one.
    PlotIStartterManager::LockedNotice.reset();
    if (!IsEnable && EnableCondition) {
        PlotIStartterManager::LockedNotice = UnlockNotice(*EnableCondition, PlotListManager::TitleOf);
    }
    engine::Debug::Log(XE_Reward ? XmlText(*XE_Reward) : std::string("(no reward)"));
}

}  // namespace ScenesScripts::GalPlot
