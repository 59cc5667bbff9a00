#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusClockManager.h"
#include "game/focus/FocusContent.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "tests/engine/audio/AudioFixtures.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/TempDir.h"

namespace focustest {

namespace fs = std::filesystem;

/// A headless 1920 × 1080 window with the focus clock's content, the popups and the loading
/// canvas registered, a stand-in lobby scene, a fresh data folder and a resource folder holding
/// only the click (every picture is missing and shown as plain colour). The clock's process-wide
/// state starts afresh and is reset again afterwards.
struct FocusClockFixture {
    FocusClockFixture() : harness({resources.Path()}) {
        engine::ResetProcessState();
        const fs::path click = resources / "Audio/Effict/click.wav";
        fs::create_directories(click.parent_path());
        std::ofstream(click, std::ios::binary) << audio_fixtures::Wav(8000, 1, 8, 800);
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        ScenesScripts::FocusClock::RegisterFocusContent(harness.engine());
        harness.engine().scenes().Register({"Game-Lobby", [](engine::Scene& scene) {
                                                // The canvas first: it brings the interface service the event
                                                // system joins.
                                                GameManager::CreateReferenceCanvas(scene, "MainCanvas");
                                                scene.CreateRoot("Lobby").AddComponent<engine::EventSystem>();
                                            }});
    }
    ~FocusClockFixture() { engine::ResetProcessState(); }

    void EnterClock() {
        harness.engine().scenes().LoadScene("FocusClock");
        harness.Step(2);
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }

    ScenesScripts::FocusClock::FocusClockManager& Clock() {
        return *harness.Require("EventSystem").GetComponent<ScenesScripts::FocusClock::FocusClockManager>();
    }
    engine::Animator& Her() { return *harness.Require("Canvas/Velkie").GetComponent<engine::Animator>(); }
    std::string State() { return Her().GetCurrentAnimatorStateInfo().name; }
    std::string Text(const char* path) { return harness.Require(path).GetComponent<engine::Text>()->text(); }
    std::string ButtonLabel() { return Text("Canvas/Button_Start/Text"); }
    std::string CountdownLabel() { return Text("Canvas/Clock/ClockText"); }

    /// The open message popup's title and content, "" when none is open.
    std::string MessageText() {
        engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
        if (!popup) return "";
        auto* controller = popup->GetComponent<Common::PopupMessageControler>();
        return controller->Title->text() + "|" + controller->Content->text();
    }

    testing_support::TempDir data;
    testing_support::TempDir resources;
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
};

}  // namespace focustest
