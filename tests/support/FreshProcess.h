#pragma once

// The app keeps some state in statics that live as long as the process: the save record,
// the plot being played, the service locator's stores and a few caches of decoded
// content. A test that starts the app (again) in the same test program puts them back as a
// new process has them, so the run can only know what the data folder tells it.

#include "engine/tween/Tween.h"
#include "game/frame/GameInit.h"
#include "game/frame/MenuComponentController.h"
#include "game/frame/ServerManager.h"
#include "game/frame/loading/LoadingSceneUIController.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotItemController.h"
#include "game/story/PlotListManager.h"
#include "game/ui/GifPlay.h"
#include "game/ui/SupperButton.h"

namespace testing_support {

/// Puts every process-wide static of the app back to its value at process start. Call it
/// while no engine runs: the caches hold content and tweens of the engine that made them.
inline void ResetProcessState() {
    // The save record and its upload state: without this the second run would show the
    // first run's record even if the file were lost.
    using GameManager::GameDataManager;
    GameDataManager::GameData = {};
    GameDataManager::JsonGameData.clear();
    GameDataManager::Path.clear();
    GameDataManager::ErrorTimes = 0;
    GameDataManager::Loading.reset();
    GameDataManager::LoadSucceeded = false;

    // The plot being played and the one chosen to start.
    using namespace ScenesScripts::GalPlot;
    GalManager::PlotData = {};
    GalManager::PlotHistory.clear();
    GalController_Text::IsFastMode = false;
    GalController_Text::IsSpeak = false;
    GalController_Text::IsCanJump = true;
    GalController_Text::TextAnimateEvemt = {};
    PlotIStartterManager::ID.clear();
    PlotIStartterManager::LockedNotice.reset();
    PlotListManager::PlotInfo.clear();
    PlotItemController::PlotInfo.reset();

    // The service locator: the stores are opened again by the bootstrap.
    using GameManager::ServerManager;
    ServerManager::Config::GameCommonConfig.reset();
    ServerManager::Config::CharacterInfo.reset();
    ServerManager::Config::Department.reset();
    ServerManager::Audio::AudioControl = {};

    // Decoded pictures and sounds kept for the process, and start-up flags.
    GameManager::LoadingSceneUIController::Imgs.clear();
    OBJScripts::GifPlay::LoadingImg = {};
    OBJScripts::SupperButton::AudioEffict_Click.reset();
    Common::MenuComponentController::id = "Button_Setting";
    GameManager::GameInit::IsZovra = false;
}

}  // namespace testing_support
