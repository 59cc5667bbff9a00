/*
 * Plays the sign-in panel against a scripted account service, from typed input to what is stored.
 * Input is checked first, and only a well-formed account and password are sent; a whole token in
 * the reply puts the sign-in into the "UserInfo" settings and closes the panel. Closing it, with
 * or without a sign-in, starts a bootstrap that reloads the game record, while local play and
 * moving on to another panel do not. The settings, the static GameDataManager record and the saved
 * file are shared between these steps, so tests set them up before the panel acts. Service
 * requests are counted over a whole test, not per sign-in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Image.h"
#include "game/frame/GameAPI.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/save/GameDataManager.h"
#include "tests/game/account/AccountPanelFixture.h"

namespace {

using namespace account_test;
using GameManager::GameDataManager;

constexpr const char* kPanel = "Popup_UserLogin";
constexpr const char* kUser = "Popup_UserLogin/MainPopup/InputField_User";
constexpr const char* kPassword = "Popup_UserLogin/MainPopup/InputField_Password";
constexpr const char* kLogin = "Popup_UserLogin/MainPopup/Button_Login";

// The protected base gives the tests the service, the input devices and the helpers for settings
// and messages by their plain names.
class UserLoginTest : public ::testing::Test, protected AccountPanelFixture {
protected:
    // Returns right after the press, before any reply is in. Where a request is expected, follow
    // it with UntilAnswered() and the total number of requests so far.
    void SignIn(const std::string& account, const std::string& password) {
        OpenSignIn();
        Type(kUser, account);
        Type(kPassword, password);
        Press(kLogin);
    }
};

TEST_F(UserLoginTest, EveryOutcomeOfASignInShowsItsMessage) {
    const Message wrongFormat{"请您规范输入哦~", "账号格式不正确，应为邮箱地址或手机号。"};
    const Message wrongLength{"请您规范输入哦~", "密码长度不正确。"};
    const Message wrongPassword{"好像哪里不对", "账号或密码错误！"};
    const struct {
        const char* what;
        std::string account;
        std::string password;
        // Empty together with status 200 marks a row whose input is refused before anything is
        // sent.
        std::string reply;
        int status;
        Messages shown;  // "登录失败！ " messages are matched by their start
        // Expected outcome for both the stored IsLogin and the panel, which closes only on
        // success.
        bool signedIn;
    } cases[] = {
        {"not an account", "player", "abc123", "", 200, {wrongFormat}, false},
        {"second digit 2", "12800138000", "abc123", "", 200, {wrongFormat}, false},
        {"four characters", "player@example.org", "abcd", "", 200, {wrongLength}, false},
        {"five letters pass the length test",
         "player@example.org",
         "abcde",
         R"({"token":")" + Token() + R"(","UID":"7","Type":"Email"})",
         200,
         {},
         true},
        {"a mobile number",
         "13800138000",
         "abc123",
         R"({"token":")" + Token() + R"(","UID":8,"Type":"Phone"})",
         200,
         {},
         true},
        {"a token of 31",
         "13800138000",
         "abc123",
         R"({"token":")" + Token(31) + R"(","UID":"7","Type":"Phone"})",
         200,
         {wrongPassword},
         false},
        {"a token of 33",
         "13800138000",
         "abc123",
         R"({"token":")" + Token(33) + R"(","UID":"7","Type":"Phone"})",
         200,
         {wrongPassword},
         false},
        {"no token at all",
         "13800138000",
         "abc123",
         R"({"status":"failure"})",
         200,
         {{"错误", "登录失败！ The account service's reply has no \"token\""}},
         false},
        {"not JSON",
         "13800138000",
         "abc123",
         "<html>",
         200,
         {{"错误", "登录失败！ The account service's reply is not a JSON object (6 bytes)"}},
         false},
        {"a server error",
         "13800138000",
         "abc123",
         "",
         500,
         {{"错误", "登录失败！ The request to the account service failed: ProtocolError"}},
         false},
    };
    // Running total over the rows, since the service keeps all its requests. Refused rows leave it
    // as it is.
    std::size_t requests = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Set back for each row, because a row that signed in leaves "True" behind and would hide
        // a later failure.
        Store().SetValue("UserInfo", "IsLogin", "False");
        Store().SetValue("UserInfo", "LoginType", "local");
        service.Answer("/Account/Login", test.reply, test.status);
        SignIn(test.account, test.password);
        // The server-error row has an empty reply too but status 500, so it counts as sent; "not
        // an account" has an empty reply and 200, so it does not.
        const bool sent = !test.reply.empty() || test.status != 200;
        if (sent) {
            // Raised before the call: the first row that sends something waits for 1 answer, the
            // next one for 2.
            UntilAnswered(++requests);
            const auto [path, form] = service.requests().back();
            EXPECT_EQ(path, "/Account/Login");
            // The password travels as its SHA-256 digest, never as typed, and the path and both
            // fields have to match exactly.
            EXPECT_EQ(form, (Form{{"account", test.account},
                                  {"password", Common::GameAPI::GenerateSha256(test.password)}}));
        }
        EXPECT_EQ(service.requests().size(), requests) << "a refused input sends nothing";
        // Compared before the panel has had time to close, so a message has to be up as soon as
        // the answer is in.
        EXPECT_EQ(Shown(), test.shown);
        EXPECT_EQ(UserInfo("IsLogin"), test.signedIn ? "True" : "False");
        // Longer than the closing takes, so a panel still there has really stayed open.
        harness.RunFor(0.6);
        EXPECT_EQ(Find(kPanel) == nullptr, test.signedIn) << "a sign-in closes the panel, nothing else does";
        DismissMessages();
        // Destroyed outright, not closed: closing would start a bootstrap and its reload in the
        // middle of the table.
        if (Find(kPanel)) engine::Destroy(*Find(kPanel));
        // Lets the destruction take effect before the next row opens a new panel.
        harness.Step();
    }
}

TEST_F(UserLoginTest, ASignInKeepsTheServicesValuesAndReloadsTheRecordThroughANewBootstrap) {
    Store().SetValue("UserInfo", "Type", "Local");
    // The UID comes as a number here and is expected back as the text "1234", since settings hold
    // text.
    service.Answer("/Account/Login",
                   R"({"token":")" + Token() + R"(","UID":1234,"Type":"Email","status":"ok"})");
    SignIn("player@example.org", "abc123");
    UntilAnswered(1);
    // The list below keeps only a pointer into this string, so the string needs a name and has to
    // live until the loop ends.
    const std::string token = Token();
    for (const auto& [key, value] :
         {std::pair{"IsLogin", "True"}, std::pair{"UID", "1234"}, std::pair{"Token", token.c_str()},
          std::pair{"Type", "Email"}, std::pair{"LoginType", "account"}}) {
        EXPECT_EQ(UserInfo(key), value) << key;
        // Checked in the file as well as in the store, so a sign-in that was kept only in memory
        // would fail.
        EXPECT_EQ(UserInfoInFile(key), value) << key;
    }
    EXPECT_EQ(Bootstraps(), 0) << "the bootstrap comes once the card has shrunk away";
    // Brackets the closing: the panel is still there at 0.45 s and gone at 0.45 + 0.1 = 0.55 s.
    harness.RunFor(0.45);
    EXPECT_NE(Find(kPanel), nullptr);
    harness.RunFor(0.1);
    EXPECT_EQ(Find(kPanel), nullptr);
    EXPECT_EQ(Bootstraps(), 1);
}

TEST_F(UserLoginTest, TheRecordIsSavedAtASignInOnlyWhenItWasSavedBeforeOnThisDevice) {
    GameDataManager::LoadSucceeded = true;
    // A default record, with no name and no time set, stands for a device on which nothing has
    // been saved yet.
    GameDataManager::GameData = GameManager::Model_UserInfo();
    service.Answer("/Account/Login", R"({"token":")" + Token() + R"(","UID":"1","Type":"Email"})");
    SignIn("player@example.org", "abc123");
    UntilAnswered(1);
    EXPECT_FALSE(std::filesystem::exists(environment.data / "gameData.json"))
        << "a first-time record would beat the account's stored copy at the reload";

    // The reload the closing panel starts replaces the record (with no game service, at once): let
    // it finish first.
    harness.RunFor(0.7);
    // Confirms that the closing panel has started its reload. Values set before that reload would
    // be replaced by it.
    ASSERT_EQ(Bootstraps(), 1);
    DismissMessages();  // the reload's own notice, with no game service to ask
    // Set again because the reload has just replaced the record, and this half needs one that
    // counts as loaded and saved before.
    GameDataManager::LoadSucceeded = true;
    GameDataManager::GameData.Name = "小星";
    // A set time is what makes this record one saved before. Its fixed date also serves as the
    // mark looked for in the file below.
    GameDataManager::GameData.DataTime =
        GameManager::DateTime::FromParts(2026, 1, 1, 0, 0, 0, GameManager::DateTimeKind::Utc);
    SignIn("player@example.org", "abc123");
    // Two in all: the first sign-in of this test counts as well.
    UntilAnswered(2);
    ASSERT_TRUE(std::filesystem::exists(environment.data / "gameData.json"));
    std::ifstream file(environment.data / "gameData.json");
    const std::string saved{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(saved.find("\"Name\":\"小星\""), std::string::npos) << saved;
    // The old date must be gone, which shows that the record got a new time on saving and was not
    // written out as it stood.
    EXPECT_EQ(saved.find("2026-01-01"), std::string::npos) << "saved with the time of the sign-in";
}

TEST_F(UserLoginTest, ClosingWithoutASignInStillReloadsTheRecord) {
    harness.RunFor(1);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the panel opens.
    std::ofstream(environment.data / "gameData.json")
        << R"({"DataTime":"2026-05-01T08:00:00Z","Name":"存档","LoveLevel":0.5,"Money":3,"PlotData":[],)"
        << R"("UserPetInfo":{"PetName":"","PetSelect":""}})";
    // Memory and file now hold different names, so seeing the file's name later proves that the
    // record was read again.
    GameDataManager::GameData.Name = "内存";
    OpenSignIn();
    Press("Popup_UserLogin/MainPopup/TitleBar/Button_Close");
    harness.RunFor(0.6);
    EXPECT_EQ(Find(kPanel), nullptr);
    EXPECT_EQ(Bootstraps(), 1);
    ASSERT_TRUE(StepUntil([] { return GameDataManager::GameData.Name == "存档"; }));
    // Closing without a sign-in reloads from the saved file and asks the account service nothing.
    EXPECT_TRUE(service.requests().empty());

    // A second close in the same scene reloads again: the earlier bootstrap makes way.
    GameDataManager::GameData.Name = "内存";
    OpenSignIn();
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    EXPECT_EQ(Find(kPanel), nullptr) << "Escape closes the panel";
    // Still one and not two, although this is the second reload in the same scene.
    EXPECT_EQ(Bootstraps(), 1);
    ASSERT_TRUE(StepUntil([] { return GameDataManager::GameData.Name == "存档"; }));
}

TEST_F(UserLoginTest, LocalPlayRecordsItselfAndClosesWithoutABootstrap) {
    // Both values are the opposite of what local play writes, so the checks below cannot pass on
    // what was there before.
    Store().SetValue("UserInfo", "IsLogin", "False");
    Store().SetValue("UserInfo", "Type", "Email");
    OpenSignIn();
    Press("Popup_UserLogin/MainPopup/Button_LocalLogin");
    for (const auto& [key, value] :
         {std::pair{"IsLogin", "True"}, std::pair{"Type", "Local"}, std::pair{"LoginType", "local"}}) {
        EXPECT_EQ(UserInfo(key), value) << key;
        EXPECT_EQ(UserInfoInFile(key), value) << key;
    }
    harness.RunFor(0.6);
    EXPECT_EQ(Find(kPanel), nullptr);
    // The panel closes here as well, but local play leaves the record in memory as it is.
    EXPECT_EQ(Bootstraps(), 0);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(UserLoginTest, TheWaitOverlayShowsWhileTheServiceThinksAndANoServiceSetupSaysSo) {
    // Empty settings leave the account address unset, so the request fails by itself and no answer
    // has to be waited for.
    UseDeploymentSettings("");
    SignIn("player@example.org", "abc123");
    harness.Step(2);
    EXPECT_EQ(Shown(), (Messages{{"错误",
                                  "登录失败！ The request to the account service failed: "
                                  "The account service is not configured (services.account_url)."}}));
    // The wait overlay has to be gone after a failure too, or it would stay over the message.
    EXPECT_EQ(Find("WaitLoading"), nullptr);
}

TEST_F(UserLoginTest, EscapeClosesOnlyTheTopLayerAndOnlyTheBottomOneIsDim) {
    OpenSignIn();
    Press(kLogin);  // nothing typed: a message over the panel
    ASSERT_EQ(Shown().size(), 1u);
    const auto* message = harness.Require("Popup_Message").GetComponent<Common::PopupLayer>();
    const auto* panel = harness.Require(kPanel).GetComponent<Common::PopupLayer>();
    ASSERT_TRUE(message && panel);
    // The lower layer does the dimming. If the message above it dimmed too, the screen would
    // darken with each popup opened.
    EXPECT_GT(panel->backdrop()->color().a, 0.3f);
    EXPECT_EQ(message->backdrop()->color().a, 0) << "the screen is dimmed once";

    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    EXPECT_TRUE(Shown().empty());
    EXPECT_NE(Find(kPanel), nullptr) << "one layer a press";
    // With the message gone, the same key now reaches the panel.
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    EXPECT_EQ(Find(kPanel), nullptr);
}

TEST_F(UserLoginTest, ThePanelsLeadToEachOther) {
    OpenSignIn();
    Press("Popup_UserLogin/MainPopup/Button_ResetPassword");
    harness.RunFor(0.3);
    EXPECT_NE(Find("Popup_ResetPassword"), nullptr);
    EXPECT_NE(Find(kPanel), nullptr) << "the reset panel opens over the sign-in panel";
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.6);
    EXPECT_EQ(Find("Popup_ResetPassword"), nullptr);
    EXPECT_NE(Find(kPanel), nullptr) << "Escape closes only the panel on top";
    // Closing the reset panel is no sign-in close, so the record is not reloaded while the sign-in
    // panel stays open below.
    EXPECT_EQ(Bootstraps(), 0);

    // Unlike the reset panel, registering takes the place of the sign-in panel, and its own login
    // button leads back the same way.
    Press("Popup_UserLogin/MainPopup/Button_Register");
    harness.RunFor(0.3);
    EXPECT_EQ(Find(kPanel), nullptr);
    EXPECT_NE(Find("Popup_Register"), nullptr);
    Press("Popup_Register/MainPopup/Button_Login");
    harness.RunFor(0.3);
    EXPECT_EQ(Find("Popup_Register"), nullptr);
    EXPECT_NE(Find(kPanel), nullptr);
    EXPECT_EQ(Bootstraps(), 0) << "handing over is not closing";
}

}  // namespace
