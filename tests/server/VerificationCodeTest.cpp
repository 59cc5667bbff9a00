// Verification codes and the limits on guessing: six digits, ten minutes, once, five checks.

#include <gtest/gtest.h>

#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;
using namespace std::chrono_literals;

// GoogleTest builds a new fixture for each test, so every test starts with its own server, clock
// and failure counts, and one registered account whose password is abc123.
class VerificationCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its account.
        ASSERT_EQ(
            server.Post("/Account/Register", {{"account", kAccount}, {"password", PasswordDigest("abc123")}})
                .Status(),
            "success");
    }
    // Callers must let the resend wait pass between calls. A refused send records a failure but
    // still returns what the outbox holds, which may be an older code.
    std::string SendCode() {
        const Answer answer = server.Post("/Account/SendVerification_Email", {{"email", kAccount}});
        EXPECT_EQ(answer.Status(), "success") << answer.text;
        return server.CodeFromOutbox(kAccount);
    }
    // Each call spends one of the code's five checks, and a successful one uses up the code and
    // changes the password.
    Answer Reset(const std::string& code, const std::string& password = "new123") {
        return server.Post(
            "/Account/ResetPassword",
            {{"account", kAccount}, {"newPassword", PasswordDigest(password)}, {"verification", code}});
    }
    // Always differs from the given code: 000000 normally, 000001 when the real code is 000000.
    static std::string WrongCode(const std::string& code) { return code == "000000" ? "000001" : "000000"; }

    static constexpr const char* kAccount = "reset@example.org";
    TestServer server;
};

TEST_F(VerificationCodeTest, ACodeWorksOnceAndNotAgain) {
    const std::string code = SendCode();
    EXPECT_EQ(Reset(code).Status(), "success");
    EXPECT_EQ(Reset(code, "other9").Status(), "failure");
}

TEST_F(VerificationCodeTest, TheSixthCheckFailsEvenWithTheRightCode) {
    const std::string code = SendCode();
    // Four wrong checks leave exactly one, which the right code then uses.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Reset(WrongCode(code)).Status(), "failure");
    // The fifth check may still be the right one.
    EXPECT_EQ(Reset(code).Status(), "success");

    // Passes the sixty-second resend wait, so the next send is accepted. The new code starts with
    // its own five checks: the loop below spends them all on wrong guesses, and the right code
    // then comes sixth.
    server.clock.Advance(61s);
    const std::string next = SendCode();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Reset(WrongCode(next)).Status(), "failure");
    EXPECT_EQ(Reset(next).Status(), "failure");
}

TEST_F(VerificationCodeTest, ACodeExpiresAfterTenMinutes) {
    const std::string code = SendCode();
    // At exactly ten minutes the code is already dead; the next test covers the last second in
    // which it works.
    server.clock.Advance(10min);
    EXPECT_EQ(Reset(code).Status(), "failure");
}

TEST_F(VerificationCodeTest, ACodeJustInsideItsTenMinutesWorks) {
    const std::string code = SendCode();
    server.clock.Advance(10min - 1s);
    EXPECT_EQ(Reset(code).Status(), "success");
}

TEST_F(VerificationCodeTest, ResendWaitsSixtySecondsAndEndsTheOldCode) {
    const std::string first = SendCode();
    server.clock.Advance(59s);
    const Answer early = server.Post("/Account/SendVerification_Email", {{"email", kAccount}});
    EXPECT_EQ(early.Status(), "failure");
    // A refused resend leaves the outbox unchanged, so the first code is still the latest one
    // there.
    EXPECT_EQ(server.CodeFromOutbox(kAccount), first);
    // 59 s plus 1 s makes exactly sixty, which is enough for the resend.
    server.clock.Advance(1s);
    const std::string second = SendCode();
    // Two random six-digit codes can be equal. Then resetting with the first would succeed and use
    // up the second, so the check runs only when they differ.
    if (second != first) {
        EXPECT_EQ(Reset(first).Status(), "failure");
    }
    EXPECT_EQ(Reset(second).Status(), "success");
}

TEST_F(VerificationCodeTest, UnknownAccountsAreAnsweredAlikeAndGetNothing) {
    const Answer answer = server.Post("/Account/SendVerification_Email", {{"email", "ghost@example.org"}});
    // The reply matches the one for a real account, so it does not reveal which addresses are
    // registered. Only the outbox shows that no code was made.
    EXPECT_EQ(answer.Status(), "success");
    EXPECT_EQ(server.CodeFromOutbox("ghost@example.org"), "");
}

TEST_F(VerificationCodeTest, PhoneCodesGoToTheOutboxAndFieldsMustMatchTheirKind) {
    ASSERT_EQ(
        server.Post("/Account/Register", {{"account", "13812345678"}, {"password", PasswordDigest("abc123")}})
            .Status(),
        "success");
    EXPECT_EQ(server.Post("/Account/SendVerification_Phone", {{"phoneNo", "13812345678"}}).Status(),
              "success");
    EXPECT_EQ(server.CodeFromOutbox("13812345678").size(), 6u);
    // Both accounts exist, so these two refusals come from an email in the phone field and a phone
    // number in the email field, not from an unknown account.
    EXPECT_EQ(server.Post("/Account/SendVerification_Phone", {{"phoneNo", kAccount}}).Status(), "failure");
    EXPECT_EQ(server.Post("/Account/SendVerification_Email", {{"email", "13812345678"}}).Status(), "failure");
}

TEST_F(VerificationCodeTest, TheOutboxIsTheOwnersAlone) {
    SendCode();
    // The mask keeps only the group and other bits, so the owner's own bits do not matter. A
    // missing file would report unknown permissions, which have those bits set and fail the check.
    const auto permissions = std::filesystem::status(server.DataDir() / "outbox.txt").permissions();
    EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(VerificationCodeTest, SixthWrongPasswordLocksTheAccountForTheWindow) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(
            server.Post("/Account/Login", {{"account", kAccount}, {"password", PasswordDigest("wrong1")}})
                .body["token"],
            "");
    const Fields right{{"account", kAccount}, {"password", PasswordDigest("abc123")}};
    // Even the right password gets an empty token once five failures have been counted. After
    // exactly fifteen minutes the same request succeeds.
    EXPECT_EQ(server.Post("/Account/Login", right).body["token"], "");
    server.clock.Advance(15min);
    EXPECT_EQ(server.Post("/Account/Login", right).body["token"].get<std::string>().size(), 32u);
}

TEST_F(VerificationCodeTest, OneAddressCannotGuessAcrossManyAccounts) {
    // 20 failures per address and window, spread over accounts that each stay under their own limit.
    for (int i = 0; i < 20; ++i) {
        const std::string account = "guess" + std::to_string(i) + "@example.org";
        server.Post("/Account/Login", {{"account", account}, {"password", PasswordDigest("wrong1")}});
    }
    // This account has no failures of its own, so only the count for the shared client address can
    // refuse the right password.
    EXPECT_EQ(server.Post("/Account/Login", {{"account", kAccount}, {"password", PasswordDigest("abc123")}})
                  .body["token"],
              "");
}

TEST_F(VerificationCodeTest, CodesPerAccountAreLimitedPerWindow) {
    // The sends fall at 0, 61, 122, 183 and 244 seconds, and the refused one at 305. Each gap
    // exceeds the resend wait, leaving the count per account as the reason for the refusal.
    for (int i = 0; i < 4; ++i) {
        SendCode();
        server.clock.Advance(61s);
    }
    // Five sends in the window; the sixth is refused though the resend wait has passed.
    SendCode();
    server.clock.Advance(61s);
    EXPECT_EQ(server.Post("/Account/SendVerification_Email", {{"email", kAccount}}).Status(), "failure");
}

}  // namespace
