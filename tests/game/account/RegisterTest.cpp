/*
 * Fills in the registration panel as a player would, with the account service's reply scripted
 * beforehand, and checks what follows: messages, requests, stored user info and the file log. A
 * test sets the reply with service.Answer, calls Register, and waits with UntilAnswered before it
 * looks at results that depend on the reply. The table test covers the outcomes one after another
 * on a single fixture, so it restores the state between cases; the other two look closer at a
 * success and at a refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "game/account/AccountPanelActions.h"
#include "game/frame/GameAPI.h"
#include "tests/game/account/AccountPanelFixture.h"

namespace {

using namespace account_test;
using GameManager::AccountPanelActions::kPasswordRules;
using GameManager::AccountPanelActions::kPasswordRulesTitle;

constexpr const char* kPanel = "Popup_Register";

class RegisterTest : public ::testing::Test, protected AccountPanelFixture {
protected:
    // Gets to the panel through sign-in and returns right after the press, without waiting for a
    // reply. Callers that expect a request wait for it themselves; an input refused on the spot
    // has nothing to wait for.
    void Register(const std::string& account, const std::string& password, const std::string& repeat) {
        OpenSignIn();
        Press("Popup_UserLogin/MainPopup/Button_Register");
        harness.RunFor(0.3);
        Type("Popup_Register/MainPopup/InputField_User", account);
        Type("Popup_Register/MainPopup/InputField_Password", password);
        Type("Popup_Register/MainPopup/InputField_Password_Repeat", repeat);
        Press("Popup_Register/MainPopup/Button_Register");
    }
    /// Today's file log ("" when there is none).
    std::string FileLog() {
        std::string text;
        const auto folder = environment.data / "log";
        // Iterating a folder that does not exist would throw, and a run that logged nothing may
        // not have one.
        if (!std::filesystem::exists(folder)) return text;
        // Joins the files in whatever order the iterator gives, so search the result for words but
        // do not rely on the order of entries.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            text.append(std::istreambuf_iterator<char>(file), {});
        }
        return text;
    }
};

TEST_F(RegisterTest, EveryOutcomeOfARegistrationShowsItsMessages) {
    const Message wrongFormat{"请您规范输入哦~", "账号格式不正确，应为邮箱地址或手机号。"};
    const Message wrongLength{"请您规范输入哦~", "密码长度不正确。"};
    const Message rules{std::string(kPasswordRulesTitle), std::string(kPasswordRules)};
    const Message refused{"错误", "注册失败！"};
    const struct {
        const char* what;
        std::string account;
        std::string password;
        std::string repeat;
        // Empty marks an input the panel refuses itself: the loop then expects no request.
        // Otherwise it is the body the service sends back.
        std::string reply;
        Messages shown;
        bool signedIn;
    } cases[] = {
        {"not an account", "13800138", "abc123", "abc123", "", {wrongFormat}, false},
        {"four characters", "player@example.org", "abcd", "abcd", "", {wrongLength}, false},
        {"repeated differently",
         "player@example.org",
         "abc123",
         "abc124",
         "",
         {{"错误", "两次输入的密码不匹配！"}},
         false},
        {"five letters", "player@example.org", "abcde", "abcde", "", {rules}, false},
        {"six digits", "player@example.org", "123456", "123456", "", {rules}, false},
        {"a blank", "player@example.org", "abc 123", "abc 123", "", {rules}, false},
        {"a sign", "player@example.org", "abc-123", "abc-123", "", {rules}, false},
        {"refused by the service",
         "player@example.org",
         "abc123",
         "abc123",
         R"({"status":"taken"})",
         {refused, {"错误", "注册失败！错误信息：返回了非success值。"}},
         false},
        {"not JSON",
         "player@example.org",
         "abc123",
         "abc123",
         "Service Unavailable",
         {{"错误", "注册失败！错误信息：The account service's reply is not a JSON object (19 bytes)"}},
         false},
        {"welcomed",
         "13800138000",
         "abc123",
         "abc123",
         R"({"status":"success","UID":42,"token":")" + Token() + R"("})",
         {{"恭喜！", "恭喜您成为Gloamery的一员！"}},
         true},
    };
    // Running total over all cases, because the service keeps its list of requests. It stays 0
    // through the seven inputs refused locally and ends at 3 after the three that reach the
    // service.
    std::size_t requests = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Signed out before each case, so that "True" below can come from this registration alone.
        Store().SetValue("UserInfo", "IsLogin", "False");
        service.Answer("/Account/Register", test.reply);
        Register(test.account, test.password, test.repeat);
        if (!test.reply.empty()) {
            UntilAnswered(++requests);
            const auto [path, form] = service.requests().back();
            EXPECT_EQ(path, "/Account/Register");
            // The whole form is compared: the password travels as its SHA-256 digest, and the
            // repeated password is not sent at all.
            EXPECT_EQ(form, (Form{{"account", test.account},
                                  {"password", Common::GameAPI::GenerateSha256(test.password)}}));
        }
        EXPECT_EQ(service.requests().size(), requests) << "a refused input sends nothing";
        EXPECT_EQ(Shown(), test.shown);
        EXPECT_EQ(UserInfo("IsLogin"), test.signedIn ? "True" : "False");
        // Gives a successful panel time to close. The messages are compared before this wait, the
        // panel after it.
        harness.RunFor(0.6);
        EXPECT_EQ(Find(kPanel) == nullptr, test.signedIn);
        DismissMessages();
        // A failed registration leaves the panel open with its input. Removing it lets the next
        // case start from a new one.
        if (Find(kPanel)) engine::Destroy(*Find(kPanel));
        harness.Step();
    }
}

TEST_F(RegisterTest, ARegistrationSignsInWithTheNewAccountAndLeavesTheTypeAlone) {
    // A value set beforehand that must survive: signing in writes LoginType and leaves Type as it
    // was.
    Store().SetValue("UserInfo", "Type", "Local");
    service.Answer("/Account/Register", R"({"status":"success","UID":"42","token":")" + Token() + R"("})");
    Register("player@example.org", "abc123", "abc123");
    UntilAnswered(1);
    // Kept in a local because the pairs below hold bare character pointers, which need a string
    // that outlives them.
    const std::string token = Token();
    for (const auto& [key, value] :
         {std::pair{"UID", "42"}, std::pair{"Token", token.c_str()}, std::pair{"IsLogin", "True"},
          std::pair{"LoginType", "account"}, std::pair{"Type", "Local"}}) {
        EXPECT_EQ(UserInfo(key), value) << key;
        EXPECT_EQ(UserInfoInFile(key), value) << key;
    }
    harness.RunFor(0.6);
    EXPECT_EQ(Find(kPanel), nullptr);
    EXPECT_EQ(Bootstraps(), 1);
    // Also holds when no log was written, since FileLog then returns "".
    EXPECT_EQ(FileLog().find("注册失败"), std::string::npos);
}

TEST_F(RegisterTest, ARefusalIsWrittenToTheFileLogWithoutTheToken) {
    service.Answer("/Account/Register", R"({"status":"failure","token":")" + Token() + R"("})");
    Register("player@example.org", "abc123", "abc123");
    UntilAnswered(1);
    const std::string log = FileLog();
    // The entry carries the reason and the name of the panel, so a failure can be traced to its
    // screen.
    EXPECT_NE(log.find("msg : 返回了非success值。  Popup_Register"), std::string::npos) << log;
    EXPECT_EQ(log.find(Token()), std::string::npos);
    // The digest is what the request carried as the password, so neither the reply's token nor the
    // sent credential may turn up in the log.
    EXPECT_EQ(log.find(Common::GameAPI::GenerateSha256("abc123")), std::string::npos);
}

}  // namespace
