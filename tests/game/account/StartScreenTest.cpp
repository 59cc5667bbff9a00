/*
 * Plays the start scene on a test harness and checks both what the player sees and what is left in
 * the "UserInfo" settings. Tests enter the scene, run it past two seconds so that the start screen
 * exists, then click, scroll, press keys or call the controller. Control passes from the scene to
 * the instructions popup, then to the start button, which records the kind of play and switches to
 * the lobby. The settings store ties these together: the mark stored before the scene is entered
 * decides whether the popup covers the start button.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Errors.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/account/PlayInstructionsText.h"
#include "game/account/StartGameControler.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/game/account/StartSceneFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/StepUntil.h"

namespace {

using startscreen_test::StartSceneFixture;

constexpr const char* kStartButton = "Canvas/StartGame/StartButton";
// A popup path starts at its own canvas, not under "Canvas", so closing the popup leaves the start
// screen's branch alone.
constexpr const char* kInstructions = "Canvas_Popup_PlayInstructions";
constexpr const char* kInstructionsOk = "Canvas_Popup_PlayInstructions/MainPopup/OKButton";

// The protected base lets test bodies use harness, pointer, keyboard and Store() by their plain
// names. Googletest builds a new object for each test.
class StartScreenTest : public ::testing::Test, protected StartSceneFixture {
protected:
    // Call it before EnterStartScene(). Without the mark the popup comes up over the start button,
    // and a click on that button throws. The spelling matters: "true" does not count as read.
    void MarkInstructionsRead() { Store().SetValue("UserInfo", "IsReadInstructions", "True"); }
};

TEST_F(StartScreenTest, WithoutAGameServiceTheStartScreenComesTwoSecondsInWithTheVersionLine) {
    EnterStartScene();
    // The two runs bracket the moment: nothing at 1.9 s, the start screen at 1.9 + 0.2 = 2.1 s.
    harness.RunFor(1.9);
    EXPECT_EQ(Find("Canvas/StartGame"), nullptr);
    harness.RunFor(0.2);
    ASSERT_NE(Find("Canvas/StartGame"), nullptr);
    EXPECT_EQ(Find("Canvas/HotUpdate"), nullptr);
    EXPECT_EQ(harness.Require("Canvas/StartGame/GameVer").GetComponent<engine::Text>()->text(),
              "Ver ： " + engine::Platform::Version());
    // Runs on to 7.1 s in all, so a timer that fired again would have time to add a second screen.
    harness.RunFor(5);
    EXPECT_EQ(Find("Canvas")->GetComponentsInChildren<GameManager::StartGameControler>().size(), 1u)
        << "one start screen, however long the scene runs";
}

TEST_F(StartScreenTest, TheInstructionsComeUntilTheSettingsStoreSaysTrue) {
    const struct {
        // An empty optional means the key is absent, which is a different case from a stored empty
        // string. Both bring the popup.
        std::optional<std::string> stored;
        bool shown;
    } cases[] = {{std::nullopt, true}, {"False", true}, {"true", true}, {"", true}, {"True", false}};
    for (const auto& example : cases) {
        if (example.stored) {
            Store().SetValue("UserInfo", "IsReadInstructions", *example.stored);
        } else {
            // The rows share one store, so absence has to be made by deleting the key, not
            // assumed.
            Store().Delete("UserInfo", "IsReadInstructions");
        }
        EnterStartScene();
        harness.RunFor(2.1);
        // Guards the next check: in the "True" row a missing popup would also pass if the start
        // screen had never come.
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
    // Asked for twice: once through the open store, once by the settings file's path, so a mark
    // that never reached the file would fail.
    EXPECT_EQ(Store().GetValue("UserInfo", "IsReadInstructions"), "True");
    EXPECT_EQ(Common::IniConfig::GetValue(SettingsFile(), "UserInfo", "IsReadInstructions"), "True");
    harness.RunFor(0.5);
    EXPECT_EQ(Find(kInstructions), nullptr);

    // Entering the scene again makes it decide anew from the stored mark, with the popup of the
    // first visit already gone.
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
    // A wheel step of -1 moves the content up, so its y grows and the difference is positive.
    EXPECT_NEAR(content.anchoredPosition().y - before, 3 * line, 0.01f);

    // Escape answers them whatever was clicked last.
    pointer.Click(engine::Vector2{10, 10});
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.5);
    EXPECT_EQ(Find(kInstructions), nullptr);
    // Escape has to leave the same mark as the OK button, or the popup would return on the next
    // visit.
    EXPECT_EQ(Store().GetValue("UserInfo", "IsReadInstructions"), "True");
    keyboard.Press(engine::KeyCode::Escape);  // nothing left to close, and the start screen stays
    harness.RunFor(0.5);
    EXPECT_NE(Find("Canvas/StartGame"), nullptr);
}

TEST_F(StartScreenTest, TheInstructionsButtonShowsTheSameInstructionsAgain) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    ASSERT_EQ(Find(kInstructions), nullptr) << "read already: they do not come by themselves";

    // The second round shows that closing the popup leaves the button able to open it again.
    for (int time = 0; time < 2; ++time) {
        pointer.Click("Canvas/StartGame/InstructionsButton");
        harness.RunFor(0.5);
        ASSERT_NE(Find(kInstructions), nullptr) << "opening " << time + 1;
        EXPECT_EQ(harness.Require("Canvas_Popup_PlayInstructions/MainPopup/Instructions/Viewport/Content")
                      .GetComponent<engine::Text>()
                      ->text(),
                  GameManager::kPlayInstructions);
        // A popup opened by hand has to block the start button just as one that came by itself
        // does.
        EXPECT_THROW(pointer.Click(harness.Require(kStartButton)), engine::EngineError) << "covered";
        pointer.Click(kInstructionsOk);
        harness.RunFor(0.5);
        EXPECT_EQ(Find(kInstructions), nullptr);
    }
    EXPECT_EQ(Store().GetValue("UserInfo", "IsReadInstructions"), "True");
}

TEST_F(StartScreenTest, TheStartButtonRecordsLocalPlayUnlessAnAccountIsSignedIn) {
    MarkInstructionsRead();
    // A token of 32 characters is the one length that counts as whole; the rows below try 0, 31
    // and 33 against it.
    const std::string token(32, 'a');
    // (IsLogin, LoginType, Token) found in "UserInfo"; only a whole account sign-in is kept.
    const struct {
        const char* isLogin;
        const char* loginType;
        std::string token;
        // True when the press must leave the sign-in as found. That takes all three at once:
        // "True" in that exact spelling, "account", and 32 characters.
        bool kept;
    } cases[] = {{"True", "account", token, true},
                 {"False", "account", token, false},
                 {"True", "local", token, false},
                 {"True", "account", "", false},
                 {"True", "account", std::string(31, 'a'), false},
                 {"True", "account", std::string(33, 'a'), false},
                 {"true", "account", token, false}};
    for (const auto& example : cases) {
        // Names the row by the token's length, as in "True/account/31", which tells apart tokens
        // that differ in nothing else.
        const std::string what = std::string(example.isLogin) + "/" + example.loginType + "/" +
                                 std::to_string(example.token.size());
        Store().SetValue("UserInfo", "IsLogin", example.isLogin);
        // "Email" shows which way the press went: it stays for a kept sign-in and turns into
        // "Local" otherwise.
        Store().SetValue("UserInfo", "Type", "Email");
        Store().SetValue("UserInfo", "LoginType", example.loginType);
        Store().SetValue("UserInfo", "Token", example.token);
        EnterStartScene();
        harness.RunFor(2.1);

        pointer.Click(kStartButton);
        // The token is expected unchanged in both outcomes. For "False/account/32" the press gives
        // IsLogin "True", Type "Local" and LoginType "local", with the token still there.
        const std::pair<const char*, std::string> expected[] = {
            {"IsLogin", example.kept ? example.isLogin : "True"},
            {"Type", example.kept ? "Email" : "Local"},
            {"LoginType", example.kept ? example.loginType : "local"},
            {"Token", example.token}};
        // Checked before any further step, so the values must be written during the click itself
        // and not later in the scene switch.
        for (const auto& [key, value] : expected) {
            EXPECT_EQ(Store().GetValue("UserInfo", key), value) << what << " " << key;
            EXPECT_EQ(Common::IniConfig::GetValue(SettingsFile(), "UserInfo", key), value)
                << what << " " << key;
        }
        // Waiting for the lobby finishes this row's switch before the next row enters the start
        // scene again.
        EXPECT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }))
            << what;
    }
}

TEST_F(StartScreenTest, SettingsThatCannotBeWrittenDoNotKeepThePlayerFromTheLobby) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    {
        // The braces limit this object to the click, so it is gone again before the lobby loads.
        testing_support::FullDisk full;
        pointer.Click(kStartButton);
    }
    ASSERT_TRUE(testing_support::StepUntil(harness, [&] { return ActiveScene() == "Game-Lobby"; }));
    // The message is looked for one step after the lobby has become the active scene.
    harness.Step();
    // Told in the lobby: the start screen was on its way out.
    engine::GameObject* message = Find("Popup_Message");
    ASSERT_NE(message, nullptr);
    const auto* popup = message->GetComponent<Common::PopupMessageControler>();
    EXPECT_EQ(popup->Title->text(), "错误");
    EXPECT_TRUE(popup->Content->text().starts_with("设置无法保存：")) << popup->Content->text();
    // The message has to name the file as well, so the player can tell which one could not be
    // written.
    EXPECT_NE(popup->Content->text().find(SettingsFile().string()), std::string::npos);
}

TEST_F(StartScreenTest, ASecondPressWhileTheSwitchRunsStartsNoSecondOne) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    auto& start = *harness.Require("Canvas/StartGame").GetComponent<GameManager::StartGameControler>();
    // Called directly, with no step in between, so the second call meets a switch that has begun
    // but not finished.
    start.StartGame();
    start.StartGame();
    // Each comparison adds 0 or 1, so the sum counts the loading canvases among the scene's root
    // objects. Looking one up by name would not reveal a second.
    int loadingCanvases = 0;
    for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects())
        loadingCanvases += root->name() == "LoadingSceneManagerCanvas";
    EXPECT_EQ(loadingCanvases, 1);
}

TEST_F(StartScreenTest, StartingWithoutASettingsStoreIsRefused) {
    MarkInstructionsRead();
    EnterStartScene();
    harness.RunFor(2.1);
    // Dropped only once the start screen is up, so it is the press that meets the missing store,
    // not the scene's entry.
    GameManager::ServerManager::Config::GameCommonConfig.reset();
    auto& start = *harness.Require("Canvas/StartGame").GetComponent<GameManager::StartGameControler>();
    EXPECT_THROW(start.StartGame(), engine::EngineError);
    // No loading canvas means the refusal comes before the scene switch starts, not halfway
    // through it.
    EXPECT_EQ(Find("LoadingSceneManagerCanvas"), nullptr);
}

}  // namespace
