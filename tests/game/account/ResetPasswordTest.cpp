/*
 * Exercises the password reset panel against a scripted account service: asking for a verification
 * code, the sixty-second lock that follows, and the reset itself. The fixture's constructor opens
 * the panel above the sign-in panel, so a test starts with typing. Requests pass through
 * UntilAnswered before their effects are checked, while the countdown is followed in game time by
 * running frames until the button's label changes. Messages are dismissed between steps so that
 * Shown reports just the latest ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/account/AccountPanelActions.h"
#include "game/account/Popup_ResetPassword.h"
#include "game/frame/GameAPI.h"
#include "tests/game/account/AccountPanelFixture.h"

namespace {

using namespace account_test;

constexpr const char* kPanel = "Popup_ResetPassword";
constexpr const char* kUser = "Popup_ResetPassword/MainPopup/InputField_User";
constexpr const char* kSend = "Popup_ResetPassword/MainPopup/Button_SendVerification";
constexpr const char* kReset = "Popup_ResetPassword/MainPopup/Button_Reset";

class ResetPasswordTest : public ::testing::Test, protected AccountPanelFixture {
protected:
    // Base classes are constructed first, so the harness and the fixture's helpers are ready to
    // use here.
    ResetPasswordTest() {
        OpenSignIn();
        Press("Popup_UserLogin/MainPopup/Button_ResetPassword");
        harness.RunFor(0.3);
    }
    std::string Label() {
        return harness.Require(std::string(kSend) + "/Text").GetComponent<engine::Text>()->text();
    }
    // Looked up afresh on each call, so it finds the panel that is open now, and fails if there is
    // none. Do not keep the reference across a close.
    GameManager::Popup_ResetPassword& Panel() {
        return *harness.Require(kPanel).GetComponent<GameManager::Popup_ResetPassword>();
    }
};

// The form of the account picks both the endpoint and the field name: an e-mail address goes out
// as "email", a phone number as "phoneNo". "player" is neither, so it is answered with a message
// and no request.
TEST_F(ResetPasswordTest, ACodeGoesByEmailOrByPhoneAsTheAccountReads) {
    service.Answer("/Account/SendVerification_Email", R"({"status":"success"})");
    service.Answer("/Account/SendVerification_Phone", R"({"status":"success"})");
    Type(kUser, "player");
    Press(kSend);
    EXPECT_EQ(Shown(), (Messages{{"请您规范输入哦~", "请正确输入邮箱或手机号。"}}));
    EXPECT_TRUE(service.requests().empty());
    DismissMessages();

    Type(kUser, "player@example.org");
    Press(kSend);
    UntilAnswered(1);
    EXPECT_EQ(service.requests().back(), (std::pair<std::string, Form>{"/Account/SendVerification_Email",
                                                                       {{"email", "player@example.org"}}}));
    EXPECT_TRUE(Shown().empty());

    // A new panel starts unlocked.
    Press("Popup_ResetPassword/MainPopup/TitleBar/Button_Close");
    // The code just sent has locked this panel's button, so the phone number needs a newly opened
    // panel once the old one has closed.
    harness.RunFor(0.6);
    Press("Popup_UserLogin/MainPopup/Button_ResetPassword");
    harness.RunFor(0.3);
    Type(kUser, "13800138000");
    Press(kSend);
    UntilAnswered(2);
    EXPECT_EQ(service.requests().back(), (std::pair<std::string, Form>{"/Account/SendVerification_Phone",
                                                                       {{"phoneNo", "13800138000"}}}));
}

TEST_F(ResetPasswordTest, TheCodeButtonCountsDownSixtySecondsOfGameTimeAndLocksMeanwhile) {
    service.Answer("/Account/SendVerification_Email", R"({"status":"success"})");
    Type(kUser, "player@example.org");
    Press(kSend);
    UntilAnswered(1);
    // Fatal, because without the lock there is no countdown for the rest of the test to follow.
    ASSERT_TRUE(Panel().IsVerification);
    EXPECT_EQ(Panel()._Countdown_Time, 60);

    // Each tick comes a whole second of game time after the countdown began, which was a few frames
    // before "sent", while the reply was taken in.
    const double frame = harness.frameSeconds();
    const double sent = harness.engine().time().time;
    // Runs frames until the label reads as given and returns the game time since "sent". Time just
    // moves forward, so ask for the labels in the order they appear; the limit is in game seconds.
    const auto tickAt = [&](const char* label, double limit) {
        EXPECT_TRUE(harness.RunUntil([&] { return Label() == label; }, limit)) << label;
        return harness.engine().time().time - sent;
    };
    const double first = tickAt("59", 1.1);
    EXPECT_GT(first, 0.9);
    // The countdown began slightly before "sent", so the first tick comes a little under a second
    // after it. Had it begun 0.05 s earlier, "59" would show at 0.95, "58" at 1.95, "1" at 58.95
    // and the original label at 59.95. Half a frame of tolerance means that a tick one frame late
    // fails.
    EXPECT_LE(first, 1 + frame / 2);
    EXPECT_NEAR(tickAt("58", 1.1), first + 1, frame / 2);
    // A press during the lock brings a message and no second request, and the ticks measured below
    // show that it does not restart the countdown.
    Press(kSend);
    EXPECT_EQ(Shown(), (Messages{{"心急吃不了热豆腐~", "重发验证码请等待60s。"}}));
    EXPECT_EQ(service.requests().size(), 1u);
    DismissMessages();

    // From "58" to "1" are 57 ticks, hence a limit just above 57 s.
    EXPECT_NEAR(tickAt("1", 57.1), first + 58, frame / 2);
    EXPECT_TRUE(Panel().IsVerification);
    EXPECT_NEAR(tickAt("获取验证码", 1.1), first + 59, frame / 2) << "60 s after the countdown began";
    EXPECT_FALSE(Panel().IsVerification);

    Press(kSend);
    UntilAnswered(2);
    EXPECT_TRUE(Panel().IsVerification) << "a later code locks the button for another 60 s";
    // Reaching "59" again shows that the second countdown started over from 60.
    EXPECT_TRUE(harness.RunUntil([&] { return Label() == "59"; }, 1.1));
}

TEST_F(ResetPasswordTest, ACodeTheServiceDoesNotSendIsTold) {
    const struct {
        std::string reply;
        std::string shown;
    } cases[] = {
        {R"({"status":"failure"})", "验证码发送失败！返回了非success值。"},
        {"busy", "验证码发送失败！The account service's reply is not a JSON object (4 bytes)"},
    };
    std::size_t requests = 0;
    for (const auto& test : cases) {
        service.Answer("/Account/SendVerification_Email", test.reply);
        Type(kUser, "player@example.org");
        Press(kSend);
        UntilAnswered(++requests);
        EXPECT_EQ(Shown(), (Messages{{"错误", test.shown}}));
        // A failed send must not lock the button, and the next case relies on that: it presses the
        // same button on the same panel straight away.
        EXPECT_FALSE(Panel().IsVerification);
        EXPECT_EQ(Label(), "获取验证码");
        DismissMessages();
    }
}

TEST_F(ResetPasswordTest, EveryOutcomeOfAResetShowsItsMessage) {
    const Message rules{std::string(GameManager::AccountPanelActions::kPasswordRulesTitle),
                        std::string(GameManager::AccountPanelActions::kPasswordRules)};
    const struct {
        const char* what;
        std::string password;
        // Empty marks a password the panel refuses itself, for which the loop expects no request.
        std::string reply;
        Messages shown;
        // The one case that closes the panel has to stay last, because the loop types into the
        // panel without opening it again.
        bool closes;
    } cases[] = {
        {"five letters", "abcde", "", {rules}, false},
        {"six digits", "123456", "", {rules}, false},
        {"a wrong code", "abc123", R"({"status":"failure"})", {{"重置失败", " 验证码不正确！"}}, false},
        {"an unreadable reply ends quietly", "abc123", "<html>", {}, false},
        {"done", "abc123", R"({"status":"success"})", {{"重置成功", " 点击登录。"}}, true},
    };
    // Counts across the cases, as the service's list of requests keeps growing: 0 after the two
    // refused passwords, 3 at the end.
    std::size_t requests = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        service.Answer("/Account/ResetPassword", test.reply);
        // Neither the account nor the code is checked here: the service judges them.
        Type(kUser, "anyone");
        // The blank is there on purpose: the request below must carry the code exactly as typed.
        Type("Popup_ResetPassword/MainPopup/InputField_Verification", "12 34");
        Type("Popup_ResetPassword/MainPopup/InputField_NewPassword", test.password);
        Press(kReset);
        if (!test.reply.empty()) {
            UntilAnswered(++requests);
            EXPECT_EQ(service.requests().back(),
                      (std::pair<std::string, Form>{
                          "/Account/ResetPassword",
                          {{"account", "anyone"},
                           {"newPassword", Common::GameAPI::GenerateSha256(test.password)},
                           {"verification", "12 34"}}}));
        }
        EXPECT_EQ(service.requests().size(), requests);
        EXPECT_EQ(Find("WaitLoading"), nullptr) << "no wait overlay for a reset";
        EXPECT_EQ(Shown(), test.shown);
        // Time for the panel to close after a success; after the other outcomes it must still be
        // open once this has passed.
        harness.RunFor(0.6);
        EXPECT_EQ(Find(kPanel) == nullptr, test.closes);
        EXPECT_NE(Find("Popup_UserLogin"), nullptr) << "the sign-in panel waits below";
        DismissMessages();
    }
    EXPECT_EQ(Bootstraps(), 0) << "the reset panel only goes away";
}

}  // namespace
