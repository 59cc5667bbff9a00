// What a hostile or broken client sends: oversized and malformed forms, SQL in every field.

#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/save/GameDataManager.h"
#include "server/storage/Storage.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;

// Closes a string and a parenthesis, ends the statement and adds others. Were it ever pasted into
// a query, the tables used later in the test would be gone or empty.
const std::string kSql = "x'); DROP TABLE accounts; -- \" OR 1=1; DELETE FROM records;";

TEST(HostileInputTest, AMebibyteFormIsRefusedAndTheServerGoesOn) {
    TestServer server;
    // The value alone is 1 << 20 = 1048576 bytes, so the name and the second field take the body
    // past a mebibyte.
    const std::string huge = "account=" + std::string(1 << 20, 'a') + "&password=x";
    for (const char* path : {"/Account/Login", "/player/SynchronizeData", "/ai/GetTTS"}) {
        const Answer answer = server.PostBody(path, huge);
        EXPECT_EQ(answer.status, 413) << path;
    }
    // A normal registration afterwards shows that the refused bodies left the server working.
    EXPECT_EQ(server
                  .Post("/Account/Register",
                        {{"account", "after@example.org"}, {"password", PasswordDigest("abc123")}})
                  .Status(),
              "success");
}

TEST(HostileInputTest, MalformedFormsGetBadRequest) {
    TestServer server;
    // In order: a cut-off escape, digits that are not hex, a name without "=", an empty name, a
    // repeated name, bytes that are not UTF-8, and a NUL character.
    for (const std::string& body :
         {std::string("account=a%2"), std::string("account=a%zz&password=b"), std::string("account"),
          std::string("=value"), std::string("account=a&account=b&password=c"),
          std::string("account=%FF%FE&password=x"), std::string("account=a%00b&password=x")}) {
        const Answer answer = server.PostBody("/Account/Login", body);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_EQ(answer.Status(), "failure") << body;
    }
    EXPECT_EQ(server.PostBody("/Account/Login", "{\"account\":1}", "application/json").status, 415);
    // The form itself is well formed here, but a required field is missing, which gets the same
    // status as a malformed one.
    EXPECT_EQ(server.Post("/Account/Login", {{"account", "only@example.org"}}).status, 400);
    const Answer unknown = server.Get("/no/such/path");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.Status(), "failure");
}

TEST(HostileInputTest, SqlInEveryFieldIsOnlyText) {
    TestServer server;
    const std::vector<std::pair<std::string, Fields>> requests = {
        {"/Account/Login", {{"account", kSql}, {"password", kSql}}},
        {"/Account/Register", {{"account", kSql}, {"password", kSql}}},
        {"/Account/SendVerification_Email", {{"email", kSql}}},
        {"/Account/SendVerification_Phone", {{"phoneNo", kSql}}},
        {"/Account/ResetPassword", {{"account", kSql}, {"newPassword", kSql}, {"verification", kSql}}},
        {"/Account/Logout", {{"token", kSql}}},
        {"/player/GetUserData", {{"token", kSql}, {"key", kSql}}},
        {"/player/SynchronizeData", {{"token", kSql}, {"key", kSql}, {"value", kSql}}},
    };
    for (const auto& [path, fields] : requests) {
        const Answer answer = server.Post(path, fields);
        // These forms decode without trouble, so HTTP reports 200 and the refusal stands in the
        // body's status.
        EXPECT_EQ(answer.status, 200) << path << " " << answer.text;
        EXPECT_EQ(answer.Status(), "failure") << path;
    }
    // The text holds spaces, quotes and semicolons, which cannot stand as they are in a query
    // string.
    EXPECT_EQ(server.Get("/info/GetInfo?content=" + Encode(kSql)).Status(), "failure");

    // Valid accounts may carry SQL's own characters; they stay text, and so does a record's.
    const std::string account = "x_%--+1@example.org";
    const Answer registered =
        server.Post("/Account/Register", {{"account", account}, {"password", PasswordDigest("abc123")}});
    ASSERT_EQ(registered.Status(), "success") << registered.text;
    const std::string token = registered.body["token"];
    testing_support::TempDir appData;
    // Encrypt takes its K and P from here, and they must match the server's for the upload to
    // unscramble.
    engine::Platform::Configure(
        {.dataDir = appData.Path()},
        engine::Settings::FromText("[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n", {}));
    GameManager::Model_UserInfo record;
    // A nickname holds at most 12 characters; the long statement goes into a plot id.
    record.Name = "x'); --\"1=1";
    record.PlotData = {{kSql, true}};
    record.DataTime = GameManager::DateTime::FromParts(2026, 1, 1, 0, 0, 0, GameManager::DateTimeKind::Utc);
    const std::string text = GameManager::ToJson(record);
    ASSERT_EQ(
        server
            .Post("/player/SynchronizeData", {{"token", token},
                                              {"key", "GameUserJsonData"},
                                              {"value", GameManager::GameDataManager::Encrypt(text, token)}})
            .Status(),
        "success");
    // The record must come back exactly as it was sent, with no quote doubled, escaped or lost.
    EXPECT_EQ(
        server.Post("/player/GetUserData", {{"token", token}, {"key", "GameUserJsonData"}}).body["value"],
        text);
    // Logging in again needs the accounts table and this account's row, so both have outlived the
    // statements above.
    EXPECT_EQ(server.Post("/Account/Login", {{"account", account}, {"password", PasswordDigest("abc123")}})
                  .Status(),
              "success");
    EXPECT_EQ(server.App().StorageForTests().SchemaVersion(), 1);
}

}  // namespace
