/*
 * Checks the lobby's main canvas: when the naming panel appears, how the display follows the save
 * record and what each button starts. The save file on disk decides about the panel, whereas the
 * display reads the record in memory, so the tests set these two separately. Features whose screen
 * or list has no template fall back to a notice or a log entry, and some tests register a template
 * half-way through to see the same button take the other path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/lobby/LobbyCamerManager.h"
#include "game/lobby/LobbyManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/PetSelectManager.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

using lobbytest::kNotOffered;

class LobbyManagerTest : public ::testing::Test, protected lobbytest::LobbyFixture {
protected:
    LobbyManager& Manager() { return *harness.Require("MainCanvas").GetComponent<LobbyManager>(); }
    bool NamePanelShown() { return engine::GameObject::Find("NameSetCanvas") != nullptr; }
    std::string CameraState() {
        return harness.Require("Main Camera")
            .GetComponent<engine::Animator>()
            ->GetCurrentAnimatorStateInfo()
            .name;
    }
};

TEST_F(LobbyManagerTest, TheNamingPanelAppearsOnlyWhenTheSaveFileOnDiskHasNoName) {
    // A missing file and an empty or null name all bring up the panel. A file that is cut off, is
    // not an object or has no Name key does not: it is logged as an error, and the player is not
    // treated as new.
    const struct {
        const char* saveFile;  // nullptr: no file at all
        bool panel;
        const char* logged;  // an error the check writes, or nullptr
    } cases[] = {
        {nullptr, true, nullptr},
        {R"({"DataTime":"2026-01-02T03:04:05Z","Name":"","LoveLevel":0.0})", true, nullptr},
        {R"({"Name":null})", true, nullptr},
        {R"({"Name":"薇尔琪的朋友","Money":5})", false, nullptr},
        {R"({"Name":"x)", false, "not a JSON object"},
        {"[1,2]", false, "not a JSON object"},
        {R"({"name_typo":"a"})", false, "has no \"Name\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveFile ? c.saveFile : "(no file)");
        if (c.saveFile)
            WriteSaveFile(c.saveFile);
        else
            std::filesystem::remove(data / "gameData.json");
        engine::LogCapture log;
        EnterLobby();
        EXPECT_EQ(NamePanelShown(), c.panel);
        // In the good cases the log must stay free of the check's messages, so a missing file or
        // an empty name counts as normal.
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error));
        else
            EXPECT_FALSE(log.Contains("Nickname check"));
    }
}

TEST_F(LobbyManagerTest, TheCheckLooksAtTheFileNotTheRecordInMemory) {
    // No save file is written here, so the name exists in memory only and the panel must still
    // appear.
    GameManager::GameDataManager::GameData.Name = "已经起好的名字";
    EnterLobby();
    EXPECT_TRUE(NamePanelShown());
}

TEST_F(LobbyManagerTest, TheDisplayFollowsTheSaveRecordAtEveryPhysicsStep) {
    WriteSaveFile(R"({"Name":"小明"})");
    EnterLobby();
    auto& record = GameManager::GameDataManager::GameData;
    // The progress is the love level times 100 without trailing zeros: 0.35 shows 35/100 and 0.125
    // shows 12.5/100. The large amount is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would change its last digit. Names are shown with their blanks.
    const struct {
        float love;
        long long money;
        const char* name;
        const char* progress;
    } cases[] = {
        {0.35f, 1234, "小明", "35/100"},
        {0.0f, 0, "", "0/100"},
        {0.125f, -7, "  a b  ", "12.5/100"},
        {1.0f, 9007199254740993LL, "Velkie", "100/100"},
    };
    for (const auto& c : cases) {
        record.LoveLevel = c.love;
        record.Money = c.money;
        record.Name = c.name;
        harness.StepBy(0.02);  // one physics step
        EXPECT_EQ(Manager().Text_LoveProgress->text(), c.progress);
        EXPECT_FLOAT_EQ(Manager().Slider_Love->value(), c.love);
        EXPECT_EQ(Manager().Text_Money->text(), std::to_string(c.money));
        EXPECT_EQ(Manager().Text_UserName->text(), c.name);
    }
}

TEST_F(LobbyManagerTest, ChatFallsBackToTheNoticeUntilTheChatScreenExists) {
    WriteSaveFile(R"({"Name":"小明"})");
    EnterLobby();
    Manager().Button_Click_AIChat();
    harness.Step();
    EXPECT_EQ(MessageText(), kNotOffered);

    // With a chat screen: it opens and the camera plays "Start".
    int opened = 0;
    harness.engine().resources().RegisterTemplate(LobbyPaths::AIChatCanvas,
                                                  [&opened](engine::GameObject&) { ++opened; });
    // The camera is first moved away, so that finding it in "Start" afterwards is the work of the
    // chat button.
    harness.Require("Main Camera").GetComponent<LobbyCamerManager>()->ToScene("ToPet");
    harness.Step();
    Manager().Button_Click_AIChat();
    harness.Step();
    EXPECT_EQ(opened, 1);
    EXPECT_NE(engine::GameObject::Find("AIChatCanvas"), nullptr);
    EXPECT_EQ(CameraState(), "Start");
}

TEST_F(LobbyManagerTest, TheLobbyButtonsReachTheirOperations) {
    WriteSaveFile(R"({"Name":"小明"})");
    EnterLobby();
    harness.RunFor(0.5);

    pointer.Click("MainCanvas/Buttons/Button_Pet");
    harness.Step();
    EXPECT_EQ(CameraState(), "ToPet");
    // The pet screen opens only some time after the click, once the camera is on its way, so the
    // test has to let that time pass.
    harness.RunFor(1.1);
    ASSERT_NE(engine::GameObject::Find("PetSelectCanvas"), nullptr);
    harness.Require("PetSelectCanvas").GetComponent<PetSelectManager>()->Button_Click_Close();
    harness.Step();

    pointer.Click("MainCanvas/Button_Settings");
    harness.Step();
    EXPECT_EQ(MessageText(), kNotOffered);
    // The notice is cleared away before the next buttons are clicked.
    engine::Destroy(harness.Require("Popup_Message"));
    harness.Step();

    pointer.Click("MainCanvas/Button_Next");
    harness.Step();
    // The pet button had already played ToPet but left the camera's index at 0. Next therefore
    // goes to 1 and gives ToPet again, and Back returns to 0, ToAIChat.
    EXPECT_EQ(CameraState(), "ToPet");
    pointer.Click("MainCanvas/Button_Back");
    harness.Step();
    EXPECT_EQ(CameraState(), "ToAIChat");

    pointer.Click("MainCanvas/Buttons/Button_Games");
    harness.Step();
    EXPECT_NE(engine::GameObject::Find("GameCanvas"), nullptr);
}

TEST_F(LobbyManagerTest, TheStoryPanelHoldsThePlotListOnceItExists) {
    WriteSaveFile(R"({"Name":"小明"})");
    EnterLobby();
    engine::GameObject& panel = *harness.Require("MainCanvas").FindDescendant("PlotPanel");
    engine::LogCapture log;
    pointer.Click("MainCanvas/Buttons/Button_Story");
    harness.Step();
    // Without a template for the list the panel stays shut, and the log names the path that could
    // not be loaded.
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(log.Contains("GameObject/Scene/UIMain/Plot/PlotList"));

    int made = 0;
    // The second function makes the root's transform a RectTransform, since the list is placed
    // inside the panel's UI.
    harness.engine().resources().RegisterTemplate(
        "GameObject/Scene/UIMain/Plot/PlotList", [&made](engine::GameObject&) { ++made; },
        [] { return std::make_unique<engine::RectTransform>(); });
    pointer.Click("MainCanvas/Buttons/Button_Story");
    harness.Step();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NE(panel.FindDescendant("Frame/Content/PlotList"), nullptr);

    // Shut and opened again: the same list, not a second one.
    pointer.Click("MainCanvas/PlotPanel/Frame/Button_Close");
    harness.Step();
    EXPECT_FALSE(panel.activeSelf());
    pointer.Click("MainCanvas/Buttons/Button_Story");
    harness.Step();
    EXPECT_TRUE(panel.activeSelf());
    // The count covers both openings: closing only hides the panel, and the list made the first
    // time is used again.
    EXPECT_EQ(made, 1);
}

}  // namespace
}  // namespace ScenesScripts::Lobby
