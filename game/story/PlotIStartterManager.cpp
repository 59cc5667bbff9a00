#include "game/story/PlotIStartterManager.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/loading/LoadingSceneUIController.h"
#include "game/frame/popup/PopupClosing.h"
#include "game/frame/popup/PopupManager.h"
#include "game/story/StoryPaths.h"

namespace ScenesScripts::GalPlot {

void PlotIStartterManager::Start() { mainCamera = engine::Camera::main(); }

void PlotIStartterManager::Button_Click_Start() {
    if (m_starting) return;
    if (LockedNotice) {
        Common::PopupManager::PopMessage("提示", *LockedNotice);
        return;
    }
    m_starting = true;
    StartCoroutine(StartPlot(this));
}

engine::Routine PlotIStartterManager::StartPlot(PlotIStartterManager* self) {
    // The overlay belongs to the lobby scene and goes with it when the plot scene takes over.
    Common::PopupManager::ShowLoading loading("加载中");
    co_await engine::Wait(1.0);
    bool switching = false;
    try {
        GameManager::LoadingSceneManager switcher(StoryPaths::PlotScene);
        // A switch that cannot start (no such scene) has told the player already.
        switching = switcher.loadingSceneUIController && switcher.loadingSceneUIController->isLoading;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Plot start panel: cannot switch to the plot scene: ") +
                                error.what());
    }
    if (!switching) {
        // Otherwise the overlay would block the lobby for good.
        loading.KillLoading();
        self->m_starting = false;
    }
}

void PlotIStartterManager::Button_Click_Close() {
    // The start routine belongs to this panel: removing the panel now would leave the wait overlay
    // over the lobby for good.
    if (m_closing || m_starting) return;
    m_closing = true;
    Common::ShrinkThenDestroy(Panel, engine::Ref<engine::GameObject>(&gameObject()), kCloseSeconds);
}

}  // namespace ScenesScripts::GalPlot
