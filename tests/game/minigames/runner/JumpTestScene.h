#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/ServerManager.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/minigames/runner/JumpContent.h"
#include "game/minigames/runner/JumpPaths.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"
#include "game/minigames/runner/MiniGame_VelkiePlayer.h"
#include "game/minigames/runner/Obstacle.h"
#include "tests/support/TempDir.h"

namespace jumptest {

namespace fs = std::filesystem;
using namespace ScenesScripts::MiniGame::Jump;

// The start button and the result text sit under the menu, the jump button under the scene's own
// canvas.
inline constexpr const char* kStart = "MiniGame_Jump_Menu/MainPopup/Button_Start";
inline constexpr const char* kResult = "MiniGame_Jump_Menu/MainPopup/Text_Result";
inline constexpr const char* kJumpButton = "JumpCanvas/Button_Jump";

/// The runner's scene in a headless 1920 × 1080 window at 60 frames a second, with the packaged
/// pictures, the popups, and a fresh data folder holding the player's settings store.
struct JumpFixture {
    JumpFixture() : harness(engine::Platform::ResourceRoots()) {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        engine::ResetProcessState();
        // Nothing has written this file yet, so a test starts without a best distance. The same
        // path is where a kept best can be read back.
        GameManager::ServerManager::Config::GameCommonConfig =
            std::make_shared<Common::IniConfig>(data / "Config" / "GameCommonConfig.ini");
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        RegisterJumpContent(harness.engine());
    }
    // Runs before the members are destroyed, so the harness is still alive during the reset.
    ~JumpFixture() { engine::ResetProcessState(); }

    void EnterRunner() {
        harness.engine().scenes().LoadScene(JumpPaths::JumpScene);
        // Gives the scene a few frames to load and start before a test looks anything up.
        harness.Step(3);
    }
    /// The track without new obstacles, so a run lasts as long as a test needs.
    void StopObstacles() { Generator().SetEnabled(false); }
    // Needs the menu on screen; after a finished run, let a couple of frames pass before starting
    // the next.
    void StartRun() { pointer.Click(kStart); }

    // Looked up anew at each call, so no reference is held across a scene change. The component is
    // dereferenced unchecked, so the scene must have been entered.
    Obstacle& Generator() { return *harness.Require("MainCanvas/ObstacleCreator").GetComponent<Obstacle>(); }
    engine::GameObject& Her() { return harness.Require(JumpPaths::Player); }
    MiniGame_VelkiePlayer& Player() { return *Her().GetComponent<MiniGame_VelkiePlayer>(); }
    engine::Rigidbody2D& Body() { return *Her().GetComponent<engine::Rigidbody2D>(); }
    engine::Button& JumpButton() { return *harness.Require(kJumpButton).GetComponent<engine::Button>(); }
    // Height relative to her anchor, growing upwards: about -198 on the ground, more during a
    // jump.
    float HerY() { return engine::RectOf(Her()).anchoredPosition().y; }
    std::size_t ObstacleCount() { return engine::GameObject::FindGameObjectsWithTag("Obstacle").size(); }
    bool MenuShown() { return engine::GameObject::Find("MiniGame_Jump_Menu") != nullptr; }

    // Declared first, so the folder exists before the harness and is destroyed after it.
    testing_support::TempDir data;
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};
};

}  // namespace jumptest
