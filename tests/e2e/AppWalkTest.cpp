// The whole app on a headless harness, as a player meets it on the first start and on the
// next one: from build index 0, with no game service, on a data folder kept between the
// two runs.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Text.h"
#include "game/story/GalController_Text.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ScenesScripts::GalPlot::GalController_Text;

constexpr const char* kStartButton = "Canvas/StartGame/StartButton";
constexpr const char* kInstructionsOk = "Canvas_Popup_PlayInstructions/MainPopup/OKButton";
constexpr const char* kNamePanel = "NameSetCanvas";
constexpr const char* kNameField = "NameSetCanvas/Frame/InputField_Name";
constexpr const char* kNameSet = "NameSetCanvas/Frame/Button_Set";
constexpr const char* kUserName = "MainCanvas/TopBar/Text_UserName";
constexpr const char* kLoveProgress = "MainCanvas/TopBar/Text_LoveProgress";
constexpr const char* kStoryButton = "MainCanvas/Buttons/Button_Story";
constexpr const char* kFirstPlot = "MainCanvas/PlotPanel/Frame/Content/PlotList/Viewport/Content/Plot_1";
constexpr const char* kPlotStart = "PlotInfoCanvas/Panel/StartButton";
constexpr const char* kTapSurface = "MainCanvas/TouchBack";
constexpr const char* kChoices = "MainCanvas/Choice";

// Opening animations of panels and pop-ups are over within this.
constexpr double kOpenedSeconds = 0.6;
// The plot's title card: 2 s shown, 0.7 s fading.
constexpr double kTitleCardSeconds = 2.8;
// The upload routine saves every 3 s.
constexpr double kSavePeriodSeconds = 3.0;

/// One run of the app, as one process: the process statics as a new process has them, the
/// data folder and no deployment settings, the first scene of the build.
class AppRun {
public:
    explicit AppRun(const fs::path& dataFolder) {
        engine::ResetProcessState();
        engine::Platform::Configure({.dataDir = dataFolder}, engine::Settings::FromText("", {}));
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness->Step();
        }
        return true;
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

    std::unique_ptr<engine::testing::Harness> harness;
    bool instructionsShown = false;  // by EnterLobby
    std::unique_ptr<engine::testing::Pointer> pointer;
    std::unique_ptr<engine::testing::Keyboard> keyboard;
};

nlohmann::json ReadSaveFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

bool RecordsFirstPlotDone(const nlohmann::json& record) {
    if (!record.is_object() || !record.contains("PlotData") || !record["PlotData"].is_array()) return false;
    for (const auto& plot : record["PlotData"]) {
        if (plot.value("id", "") == "1" && plot.value("isDone", false)) return true;
    }
    return false;
}

TEST(AppWalkTest, FirstStartNamesThePlayerPlaysEpisodeOneAndTheNextStartRemembersBoth) {
    testing_support::TempDir data;
    const fs::path saveFile = data / "gameData.json";
    const std::string nickname = "小星Star";
    {
        AppRun first(data.Path());
        first.EnterLobby();
        EXPECT_TRUE(first.instructionsShown);
        first.SettleLobby();

        // The first start asks for a nickname.
        ASSERT_TRUE(AppRun::Shown(kNamePanel));
        first.ClickWhenShown(kNameField);
        first.keyboard->Type(nickname);
        first.pointer->Click(kNameSet);
        ASSERT_TRUE(first.StepUntil([] { return !AppRun::Shown(kNamePanel); }));
        first.harness->Step();
        EXPECT_EQ(first.TextOf(kUserName), nickname);
        EXPECT_EQ(first.TextOf(kLoveProgress), "0/100");

        // Episode 1 from the story list.
        first.ClickWhenShown(kStoryButton);
        first.ClickWhenShown(kFirstPlot);
        first.ClickWhenShown(kPlotStart);
        first.PlayToTheEnd();
        EXPECT_EQ(first.TextOf(kUserName), nickname);
        EXPECT_EQ(first.TextOf(kLoveProgress), "10/100");

        // The upload routine writes the record within one period.
        ASSERT_TRUE(first.harness->RunUntil([&] { return RecordsFirstPlotDone(ReadSaveFile(saveFile)); },
                                            kSavePeriodSeconds + 0.1));
        const nlohmann::json saved = ReadSaveFile(saveFile);
        EXPECT_EQ(saved.value("Name", ""), nickname);
        EXPECT_NEAR(saved.value("LoveLevel", -1.0), 0.1, 1e-6);
    }

    // The next start: everything it knows comes from the data folder.
    AppRun second(data.Path());
    second.EnterLobby();
    EXPECT_FALSE(second.instructionsShown) << "they were read";
    second.SettleLobby();
    EXPECT_FALSE(AppRun::Shown(kNamePanel)) << "the name is known";
    EXPECT_EQ(second.TextOf(kUserName), nickname);
    EXPECT_EQ(second.TextOf(kLoveProgress), "10/100");

    // Its own periodic save keeps what the first run saved.
    second.harness->RunFor(kSavePeriodSeconds + 0.1);
    const nlohmann::json saved = ReadSaveFile(saveFile);
    EXPECT_EQ(saved.value("Name", ""), nickname);
    EXPECT_NEAR(saved.value("LoveLevel", -1.0), 0.1, 1e-6);
    EXPECT_TRUE(RecordsFirstPlotDone(saved));
}

}  // namespace
