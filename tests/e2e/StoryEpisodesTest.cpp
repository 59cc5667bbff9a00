// The shipped story played the way a player plays it: from the lobby's story panel, through the
// start panel and the loading screen, into the plot scene, tap by tap and choice by choice, and back
// to the lobby, with the real catalogue, scripts, character tables and generated pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Text.h"
#include "game/GameContent.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/save/GameDataManager.h"
#include "game/save/Model_UserInfo.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "game/story/PlotCatalogue.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotItemController.h"
#include "game/story/PlotListManager.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/StepUntil.h"

namespace {

using GameManager::GameDataManager;
using ScenesScripts::GalPlot::GalController_Text;
using ScenesScripts::GalPlot::GalManager;
using ScenesScripts::GalPlot::PlotIStartterManager;
using ScenesScripts::GalPlot::PlotItemController;

constexpr const char* kPlotList = "MainCanvas/PlotPanel/Frame/Content/PlotList";
constexpr const char* kPlayerName = "小星";

/// How one episode is played and what its chosen branches say.
struct Episode {
    std::string id;
    /// The choice pressed wherever choices are offered (the last one when fewer are shown).
    std::size_t choice;
    /// Lines of the branches taken that must have been typed.
    std::vector<std::string> played;
    /// Lines of branches not taken.
    std::vector<std::string> notPlayed;
    /// The lobby's affection text afterwards.
    std::string affection;
};

const std::vector<Episode>& Episodes() {
    static const std::vector<Episode> episodes{
        // The third button of the first choice has a short branch of its own; the second choice has
        // two buttons.
        {"1",
         2,
         {"嗯嗯，慢慢想！", "我就说吧。给，暖宝宝。", "澪准备得真周到！"},
         {"太好了！", "社长又开始了", "嘿嘿……能和别人一起看星星"},
         "10/100"},
        // A branch whose last line offers choices chains into another branch.
        {"2",
         0,
         {"你要几块？", "好～那剩下的棉花糖都归我了！", "真、真的吗？那我下次再讲给你听！"},
         {"红茶吗？", "懂行！", "她总说，要把温柔分给身边的人", "白开水也很好！"},
         "20/100"},
        // "-1" inside a branch returns to the main sequence, whose next line answers it.
        {"3",
         1,
         {"呜……甜甜圈上午就卖光了。", "对吧！小花家的面包，每一种都好吃。", "哈哈，这个人我喜欢！",
          "才、才不是约会！……大概不是。"},
         {"最大", "被夸得都不好意思了", "我会准备好便当的", "每天早上，我第一个烤的就是它"},
         "30/100"},
        {"4",
         0,
         {"那就好～我还担心自己睡过头了呢。", "耶！那下次还做给你吃！", "嗯！这样就算分开的时候"},
         {"你是在逗我吧！", "我会继续练习的", "小花的手艺果然最棒了", "因为是你，我才想送的"},
         "40/100"},
        // Ends with everyone leaving the stage; the tap after that ends the plot.
        {"5",
         1,
         {"……很好。那就去吧，社长在等你。", "……和我许的愿望，一模一样。", "让我先说吗？",
          "拉钩，一百年不许变！"},
         {"放轻松！", "狡猾！", "明年、后年"},
         "60/100"},
    };
    return episodes;
}

class StoryEpisodesTest : public ::testing::Test {
protected:
    StoryEpisodesTest() {
        engine::Platform::Configure({.dataDir = environment.data.Path()},
                                    engine::Settings::FromText("[support]\nemail = help@velkie.test\n", {}));
        // The process's static state as a fresh run has it.
        engine::ResetProcessState();
        harness.engine().display() = {1920, 1080};
        GameManager::RegisterGameContent(harness.engine());

        catalogue = ScenesScripts::GalPlot::ReadPlotCatalogue(
            harness.engine().resources().Load<engine::TextAsset>("Config/plots")->text);
    }
    ~StoryEpisodesTest() override { engine::ResetProcessState(); }

    /// A player who has named themself already, with the tables the bootstrap opens at start: the
    /// lobby loaded directly asks for no name.
    void NamedPlayer() {
        GameManager::ServerManager::Init();
        GameDataManager::GameData.Name = kPlayerName;
        std::ofstream(SaveFile(), std::ios::binary) << R"({"Name":")" << kPlayerName << R"("})";
    }
    std::filesystem::path SaveFile() const { return environment.data / "gameData.json"; }

    // --- lobby -----------------------------------------------------------------------------------

    /// The app as main starts it: the logo, the start scene, its start button as local play.
    enum class Instructions { Unread, Read };
    void StartTheApp(Instructions instructions) {
        scenes().LoadScene(0);
        // The save record is chosen off the main thread while the logo shows; the player acts once it
        // has been, as the start-up's own waits let a real one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!GameDataManager::LoadSucceeded && std::chrono::steady_clock::now() < deadline) {
            startup_test::DrainWorkers(harness.engine().workers());
            harness.Step();
        }
        ASSERT_TRUE(GameDataManager::LoadSucceeded) << "the save record was not loaded";
        ASSERT_TRUE(
            harness.RunUntil([&] { return engine::GameObject::Find("Canvas/StartGame/StartButton"); }, 10));
        if (instructions == Instructions::Unread) {
            ASSERT_TRUE(harness.RunUntil(
                [&] { return engine::GameObject::Find("Canvas_Popup_PlayInstructions/MainPopup/OKButton"); },
                1));
            pointer.Click("Canvas_Popup_PlayInstructions/MainPopup/OKButton");
            harness.RunFor(0.5);
        }
        pointer.Click("Canvas/StartGame/StartButton");
        ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
        Settle();
    }
    void EnterLobby() {
        scenes().LoadScene("Game-Lobby");
        harness.Step(2);
        Settle();
    }
    /// Lets the background work that a new scene starts when it first runs finish and reach the
    /// main thread.
    void Settle() {
        harness.Step();
        startup_test::DrainWorkers(harness.engine().workers());
        harness.Step(2);
    }
    void OpenStoryPanel() {
        pointer.Click("MainCanvas/Buttons/Button_Story");
        harness.Step(2);  // the list is built, then its items evaluate their conditions
        ASSERT_TRUE(harness.Require("MainCanvas/PlotPanel").activeSelf());
    }
    void CloseStoryPanel() {
        pointer.Click("MainCanvas/PlotPanel/Frame/Button_Close");
        harness.Step();
    }
    engine::GameObject& ItemObject(const std::string& id) {
        return harness.Require(std::string(kPlotList) + "/Viewport/Content/Plot_" + id);
    }
    PlotItemController& Item(const std::string& id) {
        return *ItemObject(id).GetComponent<PlotItemController>();
    }
    /// How the list is moved to bring an item on show: the mouse wheel or a finger's drag.
    enum class ScrollBy { Wheel, Drag };
    /// Moves the list until the item's centre is on show, then clicks it.
    void PressItem(const std::string& id, ScrollBy by = ScrollBy::Wheel) {
        using engine::testing::Pointer;
        engine::GameObject& item = ItemObject(id);
        engine::GameObject& viewport = harness.Require(std::string(kPlotList) + "/Viewport");
        for (int attempt = 0; attempt < 100; ++attempt) {
            const engine::Vector2 at = Pointer::CenterOf(item);
            try {
                Pointer::RequireHit(item, at);
                break;
            } catch (const std::exception&) {
                const float away = Pointer::CenterOf(viewport).x - at.x;
                if (by == ScrollBy::Wheel) {
                    // Turned towards the player the row moves on to the right.
                    pointer.Scroll(Pointer::CenterOf(viewport), {0, away < 0 ? -1.f : 1.f});
                    harness.Step();
                } else {
                    pointer.Drag(viewport, {std::clamp(away, -600.f, 600.f), 0});
                    harness.RunFor(1);  // the glide after the release ends
                }
            }
        }
        pointer.Click(item);
    }
    std::string AffectionText() {
        return harness.Require("MainCanvas/TopBar/Text_LoveProgress").GetComponent<engine::Text>()->text();
    }
    /// The open message pop-up's title and content, "" when none is open.
    std::string MessageText() {
        engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
        if (!popup) return "";
        auto* controller = popup->GetComponent<Common::PopupMessageControler>();
        return controller->Title->text() + "|" + controller->Content->text();
    }

    // --- plot scene ------------------------------------------------------------------------------

    /// From the open story panel: the item, the start panel, the loading screen, the title card.
    /// The start panel's button takes a click, or Enter, which the open panel gives to it.
    enum class StartBy { Click, Enter };
    void StartEpisode(const std::string& id, StartBy by = StartBy::Click, ScrollBy scroll = ScrollBy::Wheel) {
        PressItem(id, scroll);
        if (by == StartBy::Click)
            pointer.Click("PlotInfoCanvas/Panel/StartButton");
        else
            keyboard.Press(engine::KeyCode::Return);
        ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Gal_Common"; }))
            << "episode " << id;
        ASSERT_TRUE(harness.RunUntil([&] { return GalManager::Find() && TouchBackReachable(); }, 5));
    }
    bool TouchBackReachable() { return engine::testing::Pointer::ClickWouldReach("MainCanvas/TouchBack"); }
    std::vector<engine::GameObject*> ChoiceButtons() {
        std::vector<engine::GameObject*> buttons;
        if (engine::GameObject* container = engine::GameObject::Find("MainCanvas/Choice")) {
            for (std::size_t i = 0; i < container->childCount(); ++i)
                buttons.push_back(&container->GetChild(i));
        }
        return buttons;
    }
    /// An impatient player also presses Space while lines type and the screen is dark.
    enum class Pace { Patient, Impatient };
    /// Plays the running plot to its end as a player would: waits while a line types or the screen
    /// is dark, then taps the stage, presses Space or the dialogue's next button in turn, or presses
    /// the choice. Returns the number of choices pressed; the lobby is back afterwards.
    int PlayToTheEnd(std::size_t choice, Pace pace = Pace::Patient) {
        int choices = 0;
        int taps = 0;
        // Generous: the longest episode takes far fewer frames than this.
        for (int frame = 0; frame < 60 * 60 * 5; ++frame) {
            GalManager* player = GalManager::Find();
            if (!player || player->ended()) break;
            if (!MessageText().empty()) {
                ADD_FAILURE() << "the shipped story shows no message, yet: " << MessageText();
                break;
            }
            const std::vector<engine::GameObject*> buttons = ChoiceButtons();
            if (!buttons.empty() && !GalController_Text::IsSpeak) {
                pointer.Click(*buttons[std::min(choice, buttons.size() - 1)]);
                ++choices;
            } else if (!GalController_Text::IsSpeak && GalController_Text::IsCanJump &&
                       TouchBackReachable()) {
                switch (taps++ % 3) {
                    case 0:
                        pointer.Click("MainCanvas/TouchBack");
                        break;
                    case 1:
                        keyboard.Press(engine::KeyCode::Space);
                        break;
                    default:
                        // While the dialogue box is hidden only the stage takes the tap.
                        pointer.Click(
                            engine::testing::Pointer::ClickWouldReach("MainCanvas/Dialog/Button_Next")
                                ? "MainCanvas/Dialog/Button_Next"
                                : "MainCanvas/TouchBack");
                        break;
                }
            } else if (pace == Pace::Impatient) {
                keyboard.Press(engine::KeyCode::Space);
            } else {
                harness.Step();
            }
        }
        EXPECT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
        Settle();
        // A missing picture, track or character shows up as a warning.
        for (const engine::LogEntry& entry : log.Entries()) {
            EXPECT_TRUE(entry.level == engine::LogLevel::Info) << entry.message;
        }
        log.Clear();
        return choices;
    }

    /// The dynamic-island notice on screen as "title|content", "" when there is none.
    static std::string IslandText() {
        engine::GameObject* island = engine::GameObject::Find("Popup_DynamicIsland");
        if (!island) return "";
        auto* notice = island->GetComponentInChildren<Common::PopupDynamicIsland>();
        return notice->Title->text() + "|" + notice->Content->text();
    }
    bool MarkedDone(const std::string& id) {
        return ItemObject(id).FindDescendant("PlotImg/DoneMark")->activeSelf();
    }

    // --- save record -----------------------------------------------------------------------------

    int Entries(const std::string& id) {
        int count = 0;
        for (const auto& entry : GameDataManager::GameData.PlotData) count += entry.id == id;
        return count;
    }
    bool Done(const std::string& id) {
        for (const auto& entry : GameDataManager::GameData.PlotData) {
            if (entry.id == id) return entry.isDone;
        }
        return false;
    }
    /// The affection the catalogue promises for the plot, added as the record adds it.
    float RewardedFrom(float before, const std::string& id) {
        for (const auto& entry : catalogue) {
            if (entry.id != id || !entry.reward) continue;
            for (const auto& love : entry.reward->ChildrenNamed("love"))
                before += static_cast<float>(ScenesScripts::GalPlot::ReadDecimal(love.text()));
        }
        return before;
    }
    bool Typed(std::size_t since, const std::string& text) {
        for (std::size_t i = since; i < GalManager::PlotHistory.size(); ++i) {
            if (GalManager::PlotHistory[i].find(text) != std::string::npos) return true;
        }
        return false;
    }

    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }

    startup_test::StartupEnvironment environment;
    engine::testing::Harness harness{environment.ResourceRoots()};
    engine::testing::Pointer pointer{harness};
    engine::testing::Keyboard keyboard{harness};
    engine::LogCapture log;
    std::vector<ScenesScripts::GalPlot::PlotCatalogueEntry> catalogue;
};

TEST_F(StoryEpisodesTest, EveryEpisodePlaysThroughItsBranchesUnlocksTheNextAndRewardsOnce) {
    ASSERT_EQ(catalogue.size(), Episodes().size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) ASSERT_EQ(catalogue[i].id, Episodes()[i].id);

    NamedPlayer();
    EnterLobby();
    ASSERT_EQ(engine::GameObject::Find("NameSetCanvas"), nullptr);
    EXPECT_EQ(AffectionText(), "0/100");
    bool fastModeChosen = false;

    for (std::size_t i = 0; i < Episodes().size(); ++i) {
        const Episode& episode = Episodes()[i];
        SCOPED_TRACE("episode " + episode.id);
        const std::string next = i + 1 < Episodes().size() ? Episodes()[i + 1].id : "";

        OpenStoryPanel();
        ASSERT_TRUE(Item(episode.id).IsEnable);
        if (!next.empty()) {
            EXPECT_FALSE(Item(next).IsEnable) << "episode " << next << " is locked before";
        }

        const float loveBefore = GameDataManager::GameData.LoveLevel;
        const std::size_t historyBefore = GalManager::PlotHistory.size();
        StartEpisode(episode.id, i % 2 == 0 ? StartBy::Click : StartBy::Enter,
                     i % 2 == 0 ? ScrollBy::Drag : ScrollBy::Wheel);
        if (HasFatalFailure()) return;
        if (!fastModeChosen) {
            pointer.Click("MainCanvas/ControlBar/FastMode");
            fastModeChosen = true;
        }
        EXPECT_TRUE(GalController_Text::IsFastMode) << "fast mode stays on for later episodes";

        const int choices = PlayToTheEnd(episode.choice);
        ASSERT_EQ(ActiveScene(), "Game-Lobby");
        EXPECT_GE(choices, 2);
        for (const std::string& line : episode.played) EXPECT_TRUE(Typed(historyBefore, line)) << line;
        for (const std::string& line : episode.notPlayed) EXPECT_FALSE(Typed(historyBefore, line)) << line;

        EXPECT_EQ(Entries(episode.id), 1);
        EXPECT_TRUE(Done(episode.id));
        EXPECT_FLOAT_EQ(GameDataManager::GameData.LoveLevel, RewardedFrom(loveBefore, episode.id));
        EXPECT_EQ(AffectionText(), episode.affection);
        // The lobby says what the first completion gave.
        EXPECT_TRUE(IslandText().starts_with("好感度 +")) << IslandText();

        OpenStoryPanel();
        EXPECT_TRUE(MarkedDone(episode.id));
        if (!next.empty()) {
            EXPECT_TRUE(Item(next).IsEnable) << "episode " << next << " is unlocked after";
            EXPECT_FALSE(MarkedDone(next));
        }
        CloseStoryPanel();
        harness.RunFor(3.5);  // the notice has gone
    }
    EXPECT_EQ(GameDataManager::GameData.PlotData.size(), Episodes().size());

    // Played again: neither a second entry nor a second reward.
    const float love = GameDataManager::GameData.LoveLevel;
    OpenStoryPanel();
    StartEpisode("1");
    if (HasFatalFailure()) return;
    const std::size_t historyBefore = GalManager::PlotHistory.size();
    PlayToTheEnd(0, Pace::Impatient);
    EXPECT_TRUE(Typed(historyBefore, "太好了！")) << "the other branch this time";
    EXPECT_TRUE(Typed(historyBefore, "请多关照。……社长，别在天台上蹦蹦跳跳的。")) << "to the last line";
    EXPECT_EQ(Entries("1"), 1);
    EXPECT_EQ(IslandText(), "") << "no second notice for a finished episode";
    EXPECT_EQ(GameDataManager::GameData.PlotData.size(), Episodes().size());
    EXPECT_FLOAT_EQ(GameDataManager::GameData.LoveLevel, love);
    EXPECT_EQ(AffectionText(), Episodes().back().affection);
}

TEST_F(StoryEpisodesTest, ALockedEpisodeOpensButRefusesToStartWithWhatUnlocksIt) {
    NamedPlayer();
    EnterLobby();
    OpenStoryPanel();
    ASSERT_FALSE(Item("2").IsEnable);
    PressItem("2");
    pointer.Click("PlotInfoCanvas/Panel/StartButton");
    EXPECT_EQ(MessageText(), "提示|完成《初次见面》并且好感度超过 5 后解锁。");
    harness.RunFor(2);
    EXPECT_EQ(ActiveScene(), "Game-Lobby");
    EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
    EXPECT_EQ(PlotIStartterManager::ID, "2") << "opening selects it all the same";
    EXPECT_TRUE(GameDataManager::GameData.PlotData.empty());

    // The keys work the panel as before the notice: Enter refuses again, Escape closes it.
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.5);
    ASSERT_EQ(MessageText(), "");
    keyboard.Press(engine::KeyCode::Return);
    EXPECT_EQ(MessageText(), "提示|完成《初次见面》并且好感度超过 5 后解锁。");
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.5);
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.5);
    EXPECT_EQ(engine::GameObject::Find("PlotInfoCanvas"), nullptr);
}

TEST_F(StoryEpisodesTest, LeavingMidEpisodeRecordsNothingAndTheEpisodeStartsOverNextTime) {
    NamedPlayer();
    EnterLobby();
    OpenStoryPanel();
    StartEpisode("1");
    if (HasFatalFailure()) return;
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(
            harness.RunUntil([&] { return !GalController_Text::IsSpeak && TouchBackReachable(); }, 10));
        pointer.Click("MainCanvas/TouchBack");
    }
    const std::vector<std::string> seen = GalManager::PlotHistory;
    ASSERT_EQ(seen.size(), 4u);

    // The history view covers the stage until Escape closes it.
    pointer.Click("MainCanvas/ControlBar/Reply");
    harness.Step();
    ASSERT_NE(engine::GameObject::Find("ReplyCanvas"), nullptr);
    EXPECT_FALSE(TouchBackReachable());
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.5);
    EXPECT_EQ(engine::GameObject::Find("ReplyCanvas"), nullptr);

    pointer.Click("MainCanvas/ControlBar/Close");
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
    Settle();
    EXPECT_TRUE(GameDataManager::GameData.PlotData.empty());
    EXPECT_FLOAT_EQ(GameDataManager::GameData.LoveLevel, 0);
    EXPECT_EQ(AffectionText(), "0/100");
    OpenStoryPanel();
    EXPECT_FALSE(Item("2").IsEnable);

    StartEpisode("1");
    if (HasFatalFailure()) return;
    ASSERT_EQ(GalManager::PlotHistory.size(), seen.size() + 1);
    EXPECT_EQ(GalManager::PlotHistory.back(), seen.front()) << "from its first line again";
    PlayToTheEnd(0);
    EXPECT_EQ(Entries("1"), 1);
    EXPECT_FLOAT_EQ(GameDataManager::GameData.LoveLevel, RewardedFrom(0, "1"));
    EXPECT_EQ(AffectionText(), "10/100");
}

TEST_F(StoryEpisodesTest, AFirstRunFromTheLogoNamesThePlayerAndTheNextRunResumesFromTheSaveFile) {
    StartTheApp(Instructions::Unread);
    if (HasFatalFailure()) return;

    // No save file yet: the lobby asks for a name.
    ASSERT_NE(engine::GameObject::Find("NameSetCanvas"), nullptr);
    pointer.Click("NameSetCanvas/Frame/InputField_Name");
    keyboard.Type(kPlayerName);
    pointer.Click("NameSetCanvas/Frame/Button_Set");
    harness.RunFor(0.5);
    EXPECT_EQ(engine::GameObject::Find("NameSetCanvas"), nullptr);
    EXPECT_EQ(GameDataManager::GameData.Name, kPlayerName);

    OpenStoryPanel();
    StartEpisode("1");
    if (HasFatalFailure()) return;
    const std::size_t historyBefore = GalManager::PlotHistory.size();
    PlayToTheEnd(1);
    ASSERT_EQ(ActiveScene(), "Game-Lobby");
    EXPECT_TRUE(
        Typed(historyBefore, std::string("<color=#B5470B>") + kPlayerName + "</color>……真是好听的名字！"))
        << "the name is in the lines";
    EXPECT_EQ(engine::GameObject::Find("NameSetCanvas"), nullptr)
        << "the name reached the save file meanwhile";
    EXPECT_EQ(AffectionText(), "10/100");
    EXPECT_EQ(IslandText(), "好感度 +10|完成了《初次见面》");

    // The record in the file has the name and the finished episode with its reward.
    harness.RunFor(3.5);
    std::ifstream file(SaveFile(), std::ios::binary);
    ASSERT_TRUE(file) << "no save file";
    const GameManager::Model_UserInfo saved = GameManager::UserInfoFromJson(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    EXPECT_EQ(saved.Name, kPlayerName);
    EXPECT_FLOAT_EQ(saved.LoveLevel, RewardedFrom(0, "1"));
    ASSERT_EQ(saved.PlotData.size(), 1u);
    EXPECT_EQ(saved.PlotData[0].id, "1");
    EXPECT_TRUE(saved.PlotData[0].isDone);

    OpenStoryPanel();
    EXPECT_TRUE(Item("2").IsEnable);

    // The next run starts from the file: same name, same affection, the second episode open.
    GameDataManager::GameData = {};
    GameDataManager::LoadSucceeded = false;  // a new process has loaded nothing yet
    StartTheApp(Instructions::Read);
    if (HasFatalFailure()) return;
    EXPECT_EQ(engine::GameObject::Find("NameSetCanvas"), nullptr);
    EXPECT_EQ(GameDataManager::GameData.Name, kPlayerName);
    EXPECT_EQ(AffectionText(), "10/100");
    OpenStoryPanel();
    EXPECT_TRUE(Item("2").IsEnable);
}

}  // namespace
