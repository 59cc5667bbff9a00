#pragma once

// One run of the whole app on a headless harness, as one process would run it: from build index 0,
// on a data folder the test keeps between runs, with no game service.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/StepUntil.h"

namespace e2e {

namespace fs = std::filesystem;
using ScenesScripts::GalPlot::GalController_Text;

inline constexpr const char* kStartButton = "Canvas/StartGame/StartButton";
inline constexpr const char* kInstructionsOk = "Canvas_Popup_PlayInstructions/MainPopup/OKButton";
inline constexpr const char* kNamePanel = "NameSetCanvas";
inline constexpr const char* kNameField = "NameSetCanvas/Frame/InputField_Name";
inline constexpr const char* kNameSet = "NameSetCanvas/Frame/Button_Set";
inline constexpr const char* kUserName = "MainCanvas/TopBar/Text_UserName";
inline constexpr const char* kLoveProgress = "MainCanvas/TopBar/Text_LoveProgress";
inline constexpr const char* kStoryButton = "MainCanvas/Buttons/Button_Story";
inline constexpr const char* kFirstPlot =
    "MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content/Plot_1";
inline constexpr const char* kPlotStart = "PlotInfoCanvas/Panel/StartButton";
inline constexpr const char* kTapSurface = "MainCanvas/TouchBack";
inline constexpr const char* kChoices = "MainCanvas/Choice";
inline constexpr const char* kMessage = "Popup_Message";
inline constexpr const char* kMessageClose = "Popup_Message/MainPopup/Close";

// Opening animations of panels and pop-ups are over within this.
inline constexpr double kOpenedSeconds = 0.6;
// The plot's title card: 2 s shown, 0.7 s fading.
inline constexpr double kTitleCardSeconds = 2.8;
// The upload routine saves every 3 s.
inline constexpr double kSavePeriodSeconds = 3.0;

/// One run of the app, as one process: the process statics as a new process has them, the
/// data folder and the deployment settings given (none by default), the first scene of the build.
inline nlohmann::json ReadSaveFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

class AppRun {
public:
    /// `settings`: the deployment settings' text (none by default).
    explicit AppRun(const fs::path& dataFolder, const std::string& settings = "")
        : saveFile(dataFolder / "gameData.json") {
        engine::ResetProcessState();
        engine::Platform::Configure({.dataDir = dataFolder}, engine::Settings::FromText(settings, {}));
        harness = std::make_unique<engine::testing::Harness>(engine::Platform::ResourceRoots());
        pointer = std::make_unique<engine::testing::Pointer>(*harness);
        keyboard = std::make_unique<engine::testing::Keyboard>(*harness);
        harness->engine().display() = {1920, 1080};
        velkie::StartScenes(harness->engine(), velkie::AppOptions{});
        harness->Step();
    }
    ~AppRun() {
        keyboard.reset();
        pointer.reset();
        harness.reset();
        engine::ResetProcessState();
    }

    std::string Scene() { return harness->engine().scenes().GetActiveScene().name(); }
    static bool Shown(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const char* path) {
        return harness->Require(path).GetComponent<engine::Text>()->text();
    }

    /// Runs frames until the condition holds. Pictures decode on worker threads, so the
    /// bound is real time; game time passes as fast as the frames run.
    template <class Condition>
    bool StepUntil(Condition condition) {
        return testing_support::StepUntil(*harness, std::move(condition));
    }
    /// Waits until the object is shown and done opening, then clicks it.
    void ClickWhenShown(const char* path) {
        ASSERT_TRUE(StepUntil([&] { return engine::testing::Pointer::ClickWouldReach(path); }))
            << path << " never came; scene " << Scene();
        harness->RunFor(kOpenedSeconds);
        pointer->Click(path);
    }

    /// Logo, start screen (the instructions read when they come), start pressed: the lobby.
    void EnterLobby() {
        ASSERT_EQ(Scene(), "Logo");
        ContinueToLobby();
    }
    /// From the logo or the start screen on, as EnterLobby.
    void ContinueToLobby() {
        ASSERT_TRUE(StepUntil([&] { return Shown(kInstructionsOk) || Shown(kStartButton); }));
        ASSERT_EQ(Scene(), "Game-Init");
        instructionsShown = Shown(kInstructionsOk);
        if (instructionsShown) {
            harness->RunFor(kOpenedSeconds);
            pointer->Click(kInstructionsOk);
        }
        ClickWhenShown(kStartButton);
        ASSERT_TRUE(StepUntil([&] { return Scene() == "Game-Lobby" && Shown(kUserName); })) << Scene();
    }

    /// Waits until a message pop-up can be clicked, closes it with its cross and returns
    /// "title|content".
    std::string CloseMessage() {
        std::string shown;
        [&] {
            ClickWhenShown(kMessageClose);
            // The click reached the cross: that pop-up is the one on top, now closing.
            auto* popup = engine::GameObject::Find(kMessage)->GetComponent<Common::PopupMessageControler>();
            shown = popup->Title->text() + "|" + popup->Content->text();
        }();
        harness->RunFor(kOpenedSeconds);
        return shown;
    }

    /// The lobby has read the save file for its nickname check and shown what that asks for.
    void SettleLobby() {
        harness->RunFor(1.0);
        ASSERT_TRUE(startup_test::DrainWorkers(harness->engine().workers()));
        harness->RunFor(kOpenedSeconds);
    }

    /// Taps through the plot, always taking the first choice, until the lobby is back.
    void PlayToTheEnd() {
        ASSERT_TRUE(StepUntil([&] { return Scene() == "Gal_Common" && Shown(kTapSurface); })) << Scene();
        harness->RunFor(kTitleCardSeconds);
        // Looks at the file in the very frame the plot ends, before the lobby comes.
        startup_test::AddProbe([this] {
            ScenesScripts::GalPlot::GalManager* player = ScenesScripts::GalPlot::GalManager::Find();
            if (player && player->ended() && savedWhenPlotEnded.is_null()) {
                savedWhenPlotEnded = ReadSaveFile(saveFile);
            }
        });
        for (int step = 0; Scene() == "Gal_Common"; ++step) {
            ASSERT_LT(step, 1000) << "the plot never ended";
            engine::GameObject* choices = engine::GameObject::Find(kChoices);
            if (choices && choices->childCount() > 0) {
                pointer->Click(choices->GetChild(0));
            } else if (engine::testing::Pointer::ClickWouldReach(kTapSurface)) {
                pointer->Click(kTapSurface);
            } else {
                harness->RunFor(0.1);  // a fade to black holds the taps back
            }
            ASSERT_TRUE(harness->RunUntil([] { return !GalController_Text::IsSpeak; }, 30)) << "still typing";
            harness->Step();
        }
        ASSERT_TRUE(StepUntil([&] { return Scene() == "Game-Lobby" && Shown(kLoveProgress); })) << Scene();
    }

    fs::path saveFile;
    std::unique_ptr<engine::testing::Harness> harness;
    bool instructionsShown = false;  // by EnterLobby
    /// The save file as it was in the frame a plot ended (by PlayToTheEnd).
    nlohmann::json savedWhenPlotEnded;
    std::unique_ptr<engine::testing::Pointer> pointer;
    std::unique_ptr<engine::testing::Keyboard> keyboard;
};

inline bool RecordsFirstPlotDone(const nlohmann::json& record) {
    if (!record.is_object() || !record.contains("PlotData") || !record["PlotData"].is_array()) return false;
    for (const auto& plot : record["PlotData"]) {
        if (plot.value("id", "") == "1" && plot.value("isDone", false)) return true;
    }
    return false;
}

}  // namespace e2e
