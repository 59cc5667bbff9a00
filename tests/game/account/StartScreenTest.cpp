#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/account/StartGameControler.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/game/account/StartSceneFixture.h"
#include "tests/support/FullDisk.h"

namespace {

using startscreen_test::StartSceneFixture;

constexpr const char* kStartButton = "Canvas/StartGame/StartButton";
constexpr const char* kInstructions = "Canvas_Popup_PlayInstructions";
constexpr const char* kInstructionsOk = "Canvas_Popup_PlayInstructions/MainPopup/OKButton";

class StartScreenTest : public ::testing::Test, protected StartSceneFixture {
protected:
    void MarkInstructionsRead() { Store().SetValue("UserInfo", "IsReadInstructions", "True"); }
};

TEST_F(StartScreenTest, WithoutAGameServiceTheStartScreenComesTwoSecondsInWithTheVersionLine) {
    EnterStartScene();
    harness.RunFor(1.9);
    EXPECT_EQ(Find("Canvas/StartGame"), nullptr);
    harness.RunFor(0.2);
    ASSERT_NE(Find("Canvas/StartGame"), nullptr);
    EXPECT_EQ(Find("Canvas/HotUpdate"), nullptr);
    EXPECT_EQ(harness.Require("Canvas/StartGame/GameVer").GetComponent<engine::Text>()->text(),
              "Ver ： " + engine::Platform::Version());
    harness.RunFor(5);
    EXPECT_EQ(Find("Canvas")->GetComponentsInChildren<GameManager::StartGameControler>().size(), 1u)
        << "one start screen, however long the scene runs";
}

TEST_F(StartScreenTest, TheInstructionsComeUntilTheSettingsStoreSaysTrue) {
    const struct {
        std::optional<std::string> stored;
        bool shown;
    } cases[] = {{std::nullopt, true}, {"False", true}, {"true", true}, {"", true}, {"True", false}};
    for (const auto& example : cases) {
        if (example.stored) {
            Store().SetValue("UserInfo", "IsReadInstructions", *example.stored);
        } else {
            Store().Delete("UserInfo", "IsReadInstructions");
        }
        EnterStartScene();
        harness.RunFor(2.1);
        ASSERT_NE(Find("Canvas/StartGame"), nullptr);
        EXPECT_EQ(Find(kInstructions) != nullptr, example.shown) << example.stored.value_or("(absent)");
    }
}

TEST_F(StartScreenTest, ReadingTheInstructionsStoresTheMarkAndTheyDoNotComeAgain) {
    EnterStartScene();
    harness.RunFor(2.1);
    ASSERT_NE(Find(kInstructions), nullptr);
    // While they are up, the start button under them cannot be pressed.
    EXPECT_THROW(pointer.Click(harness.Require(kStartButton)), engine::EngineError) << "covered by the popup";

    pointer.Click(kInstructionsOk);
    EXPECT_EQ(Store().GetValue("UserInfo", "IsReadInstructions"), "True");
    EXPECT_EQ(Common::IniConfig::GetValue(SettingsFile(), "UserInfo", "IsReadInstructions"), "True");
    harness.RunFor(0.5);
    EXPECT_EQ(Find(kInstructions), nullptr);

    EnterStartScene();
    harness.RunFor(2.1);
    ASSERT_NE(Find("Canvas/StartGame"), nullptr);
    EXPECT_EQ(Find(kInstructions), nullptr);
}

TEST_F(StartScreenTest, EscapeClosesTheInstructionsAsReadAndTheWheelScrollsThemByLines) {
    EnterStartScene();
    harness.RunFor(2.5);
    ASSERT_NE(Find(kInstructions), nullptr);
    // Three lines of their text a notch.
    engine::GameObject& view = harness.Require("Canvas_Popup_PlayInstructions/MainPopup/Instructions");
    engine::RectTransform& content = *view.GetComponent<engine::ScrollRect>()->content();
    const engine::Text& text = *content.gameObject().GetComponent<engine::Text>();
    const float line = text.font()->LineHeight(static_cast<float>(text.fontSize())) * text.lineSpacing();
    const float before = content.anchoredPosition().y;
    pointer.Scroll(engine::testing::Pointer::CenterOf(view), {0, -1});
    EXPECT_NEAR(content.anchoredPosition().y - before, 3 * line, 0.01f);

    // Escape answers them whatever was clicked last.
    pointer.Click(engine::Vector2{10, 10});
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.5);
    EXPECT_EQ(Find(kInstructions), nullptr);
    EXPECT_EQ(Store().GetValue("UserInfo", "IsReadInstructions"), "True");
    keyboard.Press(engine::KeyCode::Escape);  // nothing left to close, and the start screen stays
    harness.RunFor(0.5);
    EXPECT_NE(Find("Canvas/StartGame"), nullptr);
}

TEST_F(StartScreenTest, TheStartButtonRecordsLocalPlayAndEntersTheLobby) {
    MarkInstructionsRead();
    Store().SetValue("UserInfo", "IsLogin", "False");
    Store().SetValue("UserInfo", "Type", "Email");
    Store().SetValue("UserInfo", "LoginType", "account");
    EnterStartScene();
    harness.RunFor(2.1);

    pointer.Click(kStartButton);
    for (const auto& [key, value] :
         {std::pair{"IsLogin", "True"}, std::pair{"Type", "Local"}, std::pair{"LoginType", "local"}}) {
        EXPECT_EQ(Store().GetValue("UserInfo", key), value) << key;
        EXPECT_EQ(Common::IniConfig::GetValue(SettingsFile(), "UserInfo", key), value) << key;
    }
    EXPECT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Game-Lobby"; }, 5));
}

TEST_F(StartScreenTest, SettingsThatCannotBeWrittenDoNotKeepThePlayerFromTheLobby) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    {
        testing_support::FullDisk full;
        pointer.Click(kStartButton);
    }
    ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Game-Lobby"; }, 5));
    harness.Step();
    // Told in the lobby: the start screen was on its way out.
    engine::GameObject* message = Find("Popup_Message");
    ASSERT_NE(message, nullptr);
    const auto* popup = message->GetComponent<Common::PopupMessageControler>();
    EXPECT_EQ(popup->Title->text(), "错误");
    EXPECT_TRUE(popup->Content->text().starts_with("设置无法保存：")) << popup->Content->text();
    EXPECT_NE(popup->Content->text().find(SettingsFile().string()), std::string::npos);
}

TEST_F(StartScreenTest, ASecondPressWhileTheSwitchRunsStartsNoSecondOne) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    auto& start = *harness.Require("Canvas/StartGame").GetComponent<GameManager::StartGameControler>();
    start.StartGame();
    start.StartGame();
    int loadingCanvases = 0;
    for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
        loadingCanvases += root->name() == "LoadingSceneManagerCanvas";
    EXPECT_EQ(loadingCanvases, 1);
}

TEST_F(StartScreenTest, StartingWithoutASettingsStoreIsRefused) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    GameManager::ServerManager::Config::GameCommonConfig.reset();
    auto& start = *harness.Require("Canvas/StartGame").GetComponent<GameManager::StartGameControler>();
    EXPECT_THROW(start.StartGame(), engine::EngineError);
    EXPECT_EQ(Find("LoadingSceneManagerCanvas"), nullptr);
}

}  // namespace
