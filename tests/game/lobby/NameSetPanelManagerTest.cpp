/*
 * Drives the naming panel that a lobby without a save file opens, from the typed text to the
 * stored nickname. Text is put into the field, then confirmed by the button or by Return. A
 * refused name raises a message popup and leaves panel and record alone; an accepted one shrinks
 * the frame, and the record changes only when that has ended. Tests therefore wait kCloseSeconds
 * before they look at the record. Writing the save file depends on static login and load state,
 * which the test that sets it must put back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/frame/ServerManager.h"
#include "game/frame/settings/IniConfig.h"
#include "game/lobby/NameSetPanelManager.h"
#include "tests/game/lobby/LobbyTestScene.h"

namespace ScenesScripts::Lobby {
namespace {

class NameSetPanelManagerTest : public ::testing::Test, protected lobbytest::LobbyFixture {
protected:
    void SetUp() override {
        EnterLobby();  // no save file: the panel is up
        panel = harness.Require("NameSetCanvas");
        harness.RunFor(0.5);  // its opening is over
    }
    NameSetPanelManager& Manager() { return *panel->GetComponent<NameSetPanelManager>(); }
    // SetText replaces the field's whole content, so every call starts from a clean text; the
    // button is still pressed through the pointer.
    void Confirm(const std::string& typed) {
        Manager().InputField_Name->SetText(typed);
        pointer.Click("NameSetCanvas/Frame/Button_Set");
    }

    // Turns false when the canvas is destroyed, which is how the tests tell that the panel has
    // closed.
    engine::Ref<engine::GameObject> panel;
};

TEST_F(NameSetPanelManagerTest, BlankNamesAreRefusedWithTheNoticeAndThePanelStays) {
    // Empty text, spaces, tabs and line breaks, and a blank outside ASCII all count as no name.
    for (const std::string typed : {"", "   ", "\t \n", "\xE3\x80\x80 "}) {
        Confirm(typed);
        harness.RunFor(0.5);
        EXPECT_EQ(MessageText(), "提示|请合法输入昵称。") << typed;
        EXPECT_TRUE(panel);
        EXPECT_FLOAT_EQ(Manager().Frame->localScale().x, 1);
        EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "");
        // The popup is removed before the next round, so that the message read there is a new one
        // and the button is not covered.
        engine::Destroy(harness.Require("Popup_Message"));
        harness.Step();
    }
}

TEST_F(NameSetPanelManagerTest, TheFieldStopsAtTheMostANicknameHoldsAndCountsTowardsIt) {
    engine::Text& count = *Manager().Text_Count;
    EXPECT_EQ(count.text(), "0/12");
    pointer.Click("NameSetCanvas/Frame/InputField_Name");
    engine::testing::Keyboard keyboard{harness};
    // Characters, not bytes, count: the 13th of these is not taken.
    keyboard.Type("薇尔琪的好朋友小明同学你好");
    EXPECT_EQ(Manager().InputField_Name->text(), "薇尔琪的好朋友小明同学你");
    EXPECT_EQ(count.text(), "12/12");
    keyboard.Press(engine::KeyCode::Backspace);
    EXPECT_EQ(count.text(), "11/12");
    // At 11 of 12 there is room for one more character: a is taken, b and c are dropped.
    keyboard.Type("abc");
    EXPECT_EQ(Manager().InputField_Name->text(), "薇尔琪的好朋友小明同学a");
    keyboard.Press(engine::KeyCode::Return);
    harness.RunFor(NameSetPanelManager::kCloseSeconds + 0.05);
    EXPECT_FALSE(panel);
    EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "薇尔琪的好朋友小明同学a");
}

TEST_F(NameSetPanelManagerTest, ANameLongerThanTheRecordHoldsIsRefusedEvenFromAFieldWithoutALimit) {
    EXPECT_EQ(NameSetPanelManager::LongNameNotice(), "昵称最多12个字，请改短一些。");
    // A limit of 0 lifts the field's own cap, so overlong text reaches the check made on
    // confirming.
    Manager().InputField_Name->SetCharacterLimit(0);
    // Each has 13 characters. The last is 11 characters and a blank at either end, so blanks count
    // towards the length.
    for (const std::string typed :
         {"薇尔琪的好朋友小明同学你好", "abcdefghijklm", " 薇尔琪的好朋友小明同学 "}) {
        Confirm(typed);
        harness.RunFor(0.5);
        EXPECT_EQ(MessageText(), "提示|昵称最多12个字，请改短一些。") << typed;
        EXPECT_TRUE(panel);
        EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "");
        engine::Destroy(harness.Require("Popup_Message"));
        harness.Step();
    }
    Confirm("薇尔琪的好朋友小明同学你");
    harness.RunFor(NameSetPanelManager::kCloseSeconds + 0.05);
    EXPECT_FALSE(panel);
    EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "薇尔琪的好朋友小明同学你");
}

TEST_F(NameSetPanelManagerTest, ANameIsStoredAsTypedOnceTheFrameHasShrunk) {
    Confirm("  小明 ");
    // Stops 0.05 s before the shrinking ends, when the name must not be stored yet.
    harness.RunFor(NameSetPanelManager::kCloseSeconds - 0.05);
    ASSERT_TRUE(panel);
    EXPECT_LT(Manager().Frame->localScale().x, 1);
    EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "");
    // A second press while it shrinks changes nothing.
    Manager().Button_Click_Set();
    harness.RunFor(0.1);
    EXPECT_FALSE(panel);
    // The blanks at both ends survive: trimming decides only whether a name is blank, not what is
    // stored.
    EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "  小明 ");
    EXPECT_EQ(MessageText(), "");
    // No load chose the record in this lobby: the file is not written.
    EXPECT_FALSE(std::filesystem::exists(data / "gameData.json"));
}

TEST_F(NameSetPanelManagerTest, AConfirmedNameIsInTheSaveFileAtOnce) {
    // The file is written only with a logged-in config and a record that was loaded, so both are
    // set before confirming.
    GameManager::ServerManager::Config::GameCommonConfig =
        std::make_shared<Common::IniConfig>(data / "Config/GameCommonConfig.ini");
    GameManager::ServerManager::Config::GameCommonConfig->SetValue("UserInfo", "IsLogin", "True");
    GameManager::GameDataManager::LoadSucceeded = true;
    Confirm("小明");
    harness.RunFor(NameSetPanelManager::kCloseSeconds + 0.02);
    ASSERT_FALSE(panel);
    EXPECT_EQ(GameManager::UserInfoFromJson(engine::ReadWholeFile(data / "gameData.json")).Name, "小明");
    // Both are static and would otherwise carry over into later tests.
    GameManager::GameDataManager::LoadSucceeded = false;
    GameManager::ServerManager::Config::GameCommonConfig.reset();
}

TEST_F(NameSetPanelManagerTest, EnterInTheFieldConfirmsToo) {
    pointer.Click("NameSetCanvas/Frame/InputField_Name");
    engine::testing::Keyboard keyboard{harness};
    keyboard.Type("Velkie");
    keyboard.Press(engine::KeyCode::Return);
    harness.RunFor(NameSetPanelManager::kCloseSeconds + 0.05);
    EXPECT_FALSE(panel);
    EXPECT_EQ(GameManager::GameDataManager::GameData.Name, "Velkie");
}

TEST(NameSetTrimTest, TrimsBlanksAtBothEndsOnly) {
    // The blank between the letters stays.
    EXPECT_EQ(NameSetPanelManager::Trim("  a b \t"), "a b");
    EXPECT_EQ(NameSetPanelManager::Trim("\xE3\x80\x80名\xE3\x80\x80"), "名");
    EXPECT_EQ(NameSetPanelManager::Trim(" \n "), "");
}

}  // namespace
}  // namespace ScenesScripts::Lobby
