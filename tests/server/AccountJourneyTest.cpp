// A player's way through the account service and the cloud save, as the app walks it.

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/save/GameDataManager.h"
#include "game/save/Model_UserInfo.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;
using GameManager::GameDataManager;

/// The app's scrambler, configured with the constants the test server shares.
class AppScrambler {
public:
    // The member m_data is built before this body runs, so its path can be used here. The settings
    // are global to the platform, which is why an AppScrambler is created before anything is
    // encrypted.
    AppScrambler() {
        engine::Platform::Configure(
            {.dataDir = m_data.Path()},
            engine::Settings::FromText("[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n", {}));
    }
    // The token takes part in the encryption, so the tests pass the same token here that they send
    // with the upload.
    std::string Encrypt(const std::string& text, const std::string& token) {
        return GameDataManager::Encrypt(text, token);
    }

private:
    testing_support::TempDir m_data;
};

// Month, day and time are fixed, so the year alone decides which of two records is newer.
GameManager::Model_UserInfo Record(const std::string& name, int year, std::int64_t money) {
    GameManager::Model_UserInfo record;
    record.Name = name;
    record.Money = money;
    record.LoveLevel = 0.35f;
    record.PlotData = {{"1", true}};
    record.DataTime = GameManager::DateTime::FromParts(year, 3, 4, 5, 6, 7, GameManager::DateTimeKind::Utc);
    return record;
}

// Returns an empty string for a refused sign-in. A refusal still has HTTP status 200, so callers
// tell the outcomes apart by the token: 32 characters or none.
std::string SignIn(TestServer& server, const std::string& account, const std::string& password) {
    const Answer answer =
        server.Post("/Account/Login", {{"account", account}, {"password", PasswordDigest(password)}});
    EXPECT_EQ(answer.status, 200) << answer.text;
    return answer.body.is_object() ? answer.body.value("token", "") : "";
}

// One account goes through the whole sequence, and each stage uses what the one before it left:
// the mailed code allows the reset, the new password gives the phone's token, and the phone's
// upload is what the tablet meets.
TEST(AccountJourneyTest, RegisterResetSignInUploadAndFetchOnAnotherDevice) {
    TestServer server;
    AppScrambler app;
    const std::string account = "player@example.org";

    const Answer registered =
        server.Post("/Account/Register", {{"account", account}, {"password", PasswordDigest("first1")}});
    ASSERT_EQ(registered.Status(), "success") << registered.text;
    ASSERT_EQ(registered.body["token"].get<std::string>().size(), 32u);
    ASSERT_TRUE(registered.body["UID"].is_number());

    ASSERT_EQ(server.Post("/Account/SendVerification_Email", {{"email", account}}).Status(), "success");
    // The code is taken from the test server's outbox, where the mail to this account ends up.
    const std::string code = server.CodeFromOutbox(account);
    ASSERT_EQ(code.size(), 6u);
    const Answer reset = server.Post(
        "/Account/ResetPassword",
        {{"account", account}, {"newPassword", PasswordDigest("second2")}, {"verification", code}});
    ASSERT_EQ(reset.Status(), "success") << reset.text;

    // After the reset the first password no longer works; only the second one yields a token.
    EXPECT_EQ(SignIn(server, account, "first1"), "");
    const std::string phone = SignIn(server, account, "second2");
    ASSERT_EQ(phone.size(), 32u);
    // The reset ended every sign-in made with the old password.
    const std::string oldToken = registered.body["token"];
    EXPECT_EQ(server.Post("/player/GetUserData", {{"token", oldToken}, {"key", "GameUserJsonData"}}).Status(),
              "failure");

    // A first sign-in finds a new record, which any saved copy beats.
    const Answer fresh = server.Post("/player/GetUserData", {{"token", phone}, {"key", "GameUserJsonData"}});
    ASSERT_EQ(fresh.Status(), "success");
    EXPECT_EQ(GameManager::UserInfoFromJson(fresh.body["value"].get<std::string>()),
              GameManager::Model_UserInfo());

    // Kept as text, because the last check compares the fetched value with exactly this string.
    const std::string newer = GameManager::ToJson(Record("小明", 2026, 42));
    const Answer upload =
        server.Post("/player/SynchronizeData",
                    {{"token", phone}, {"key", "GameUserJsonData"}, {"value", app.Encrypt(newer, phone)}});
    ASSERT_EQ(upload.Status(), "success") << upload.text;
    EXPECT_TRUE(upload.body["stored"].get<bool>());

    // A second sign-in with the same password gets a token of its own, so the two devices can be
    // told apart.
    const std::string tablet = SignIn(server, account, "second2");
    ASSERT_EQ(tablet.size(), 32u);
    EXPECT_NE(tablet, phone);
    // The tablet's copy is older: accepted, and the newer one stays.
    const std::string older = GameManager::ToJson(Record("旧", 2025, 1));
    const Answer stale =
        server.Post("/player/SynchronizeData",
                    {{"token", tablet}, {"key", "GameUserJsonData"}, {"value", app.Encrypt(older, tablet)}});
    EXPECT_EQ(stale.Status(), "success");
    // An older record is not an error: the status is success, and only stored tells the app that
    // its copy was not taken. Here 2025 loses to 2026.
    EXPECT_FALSE(stale.body["stored"].get<bool>());

    const Answer fetched =
        server.Post("/player/GetUserData", {{"token", tablet}, {"key", "GameUserJsonData"}});
    ASSERT_EQ(fetched.Status(), "success");
    // The upload was encrypted with the phone's token, but the value comes back as the plain JSON,
    // also for the tablet's token.
    EXPECT_EQ(fetched.body["value"].get<std::string>(), newer);
}

TEST(AccountJourneyTest, SignInRepliesAsTheAppReadsThem) {
    TestServer server;
    ASSERT_EQ(
        server.Post("/Account/Register", {{"account", "13912345678"}, {"password", PasswordDigest("abc123")}})
            .Status(),
        "success");
    const Answer good =
        server.Post("/Account/Login", {{"account", "13912345678"}, {"password", PasswordDigest("abc123")}});
    EXPECT_EQ(good.body["Type"], "Phone");
    EXPECT_TRUE(good.body["UID"].is_number());
    // The password's hex may come in either case.
    const std::string lower = [] {
        std::string digest = PasswordDigest("abc123");
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can have.
        for (char& c : digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return digest;
    }();
    EXPECT_EQ(server.Post("/Account/Login", {{"account", "13912345678"}, {"password", lower}}).Status(),
              "success");

    struct Case {
        const char* account;
        std::string password;
    };
    // The rows are a wrong password, an unknown account, a malformed account, and the right
    // password sent as it is instead of as its digest. The same three checks hold for each, so
    // these fields do not tell the app which reason applied.
    for (const Case& bad : std::vector<Case>{{"13912345678", PasswordDigest("wrong1")},
                                             {"nobody@example.org", PasswordDigest("abc123")},
                                             {"not an account", PasswordDigest("abc123")},
                                             {"13912345678", "abc123"}}) {
        const Answer answer =
            server.Post("/Account/Login", {{"account", bad.account}, {"password", bad.password}});
        EXPECT_EQ(answer.status, 200) << bad.account;
        // A refused sign-in still has the token field, with empty text in it; a refused
        // registration below leaves the field out.
        EXPECT_EQ(answer.body["token"], "") << bad.account;
        EXPECT_EQ(answer.Status(), "failure") << bad.account;
    }
}

TEST(AccountJourneyTest, RegistrationRefusals) {
    TestServer server;
    ASSERT_EQ(server
                  .Post("/Account/Register",
                        {{"account", "taken@example.org"}, {"password", PasswordDigest("abc123")}})
                  .Status(),
              "success");
    struct Case {
        const char* account;
        std::string password;
        // Printed only when a check fails, to tell which row it was.
        const char* why;
    };
    // Each row has one thing wrong and the rest acceptable. The last two share an address that is
    // not registered in this test, so their refusal can only come from the password's form.
    for (const Case& bad : std::vector<Case>{
             {"taken@example.org", PasswordDigest("other1"), "already registered"},
             {"12912345678", PasswordDigest("abc123"), "second digit 2 is no mobile number"},
             {"a@b.c", PasswordDigest("abc123"), "one-letter top-level domain"},
             {"new@example.org", "plain-text-password", "not a digest"},
             {"new@example.org", std::string(63, 'A'), "63 hex digits"},
         }) {
        const Answer answer =
            server.Post("/Account/Register", {{"account", bad.account}, {"password", bad.password}});
        EXPECT_EQ(answer.Status(), "failure") << bad.why;
        EXPECT_FALSE(answer.body.contains("token")) << bad.why;
    }
    // The taken account keeps its own password.
    EXPECT_EQ(SignIn(server, "taken@example.org", "abc123").size(), 32u);
}

// Walks through registration, mail code, reset, sign-in, upload and a query, so that each secret
// listed at the end has passed through the server before the log is searched.
TEST(AccountJourneyTest, NothingSecretReachesTheLog) {
    TestServer server;
    AppScrambler app;
    const std::string account = "quiet@example.org";
    const Answer registered =
        server.Post("/Account/Register", {{"account", account}, {"password", PasswordDigest("secret1")}});
    ASSERT_EQ(registered.Status(), "success");
    server.Post("/Account/SendVerification_Email", {{"email", account}});
    const std::string code = server.CodeFromOutbox(account);
    server.Post("/Account/ResetPassword",
                {{"account", account}, {"newPassword", PasswordDigest("secret2")}, {"verification", code}});
    const std::string token = SignIn(server, account, "secret2");
    server.Post("/player/SynchronizeData",
                {{"token", token},
                 {"key", "GameUserJsonData"},
                 {"value", app.Encrypt(GameManager::ToJson(Record("n", 2026, 1)), token)}});
    // Here the token is part of the request's address, so a log line that repeated the full target
    // would reveal it.
    server.Get("/info/GetInfo?content=gameVersion&token=" + token);

    const std::string log = server.log.Text();
    // Without this check an empty log would pass all the searches below.
    ASSERT_NE(log.find("sign-in of"), std::string::npos) << "the log is written at all";
    // The list holds the digests, the code, both tokens, one password as typed and the account
    // name itself, so a log line may not name the account in full.
    for (const std::string& secret :
         {PasswordDigest("secret1"), PasswordDigest("secret2"), code, token,
          registered.body["token"].get<std::string>(), std::string("secret1"), std::string(account)}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "the log holds " << secret;
    }
    // Encoded Argon2id hashes begin with this text, so finding it would mean that a stored
    // password hash was logged.
    EXPECT_EQ(log.find("$argon2id"), std::string::npos);
}

}  // namespace
