// Sign-in tokens: 32 hex digits, stored hashed, live for 30 days unless revoked.

#include <gtest/gtest.h>

#include "server/account/Secrets.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;
using namespace std::chrono_literals;

// Uses EXPECT_EQ because ASSERT_EQ returns void and cannot compile in a function that returns a
// string. A refused registration therefore marks the test failed and carries on, with an empty
// token when the reply object has none.
std::string Register(TestServer& server, const std::string& account) {
    const Answer answer =
        server.Post("/Account/Register", {{"account", account}, {"password", PasswordDigest("abc123")}});
    EXPECT_EQ(answer.Status(), "success") << answer.text;
    return answer.body.value("token", "");
}

std::string Fetch(TestServer& server, const std::string& token) {
    return server.Post("/player/GetUserData", {{"token", token}, {"key", "GameUserJsonData"}}).Status();
}

TEST(TokenTest, TokensAreRandomHexAndOnlyTheirHashIsStored) {
    TestServer server;
    const std::string token = Register(server, "hex@example.org");
    ASSERT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(server::NewToken(), server::NewToken());
    // The file search applies only when no test database URL is set.
    if (!TestDatabaseUrl()) {
        std::ifstream file(server.DataDir() / "velkie-server.sqlite3", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // SQLite in write-ahead mode keeps recent commits in this side file until a checkpoint, so
        // the main file alone could miss the new token's row. If the file is absent, the stream
        // yields an empty string.
        std::ifstream wal(server.DataDir() / "velkie-server.sqlite3-wal", std::ios::binary);
        const std::string walBytes((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
        EXPECT_EQ((bytes + walBytes).find(token), std::string::npos);
        // Finding the hash shows that the search covered the bytes holding this token's record.
        // Without it, the absence check above would also pass on files that were empty or could
        // not be opened.
        EXPECT_NE((bytes + walBytes).find(server::HashSecret(token)), std::string::npos);
    }
}

TEST(TokenTest, ATokenExpiresAfterThirtyDays) {
    TestServer server;
    const std::string token = Register(server, "late@example.org");
    // The limit is 720 hours. One second short of it the token still works; at exactly 720 hours
    // it is refused, so the end is exclusive. The successful fetch in between does not extend the
    // token's life.
    server.clock.Advance(std::chrono::hours(24 * 30) - 1s);
    EXPECT_EQ(Fetch(server, token), "success");
    server.clock.Advance(1s);
    EXPECT_EQ(Fetch(server, token), "failure");
}

TEST(TokenTest, SignOutRevokesThatTokenAlone) {
    TestServer server;
    const std::string first = Register(server, "two@example.org");
    const std::string second =
        server
            .Post("/Account/Login", {{"account", "two@example.org"}, {"password", PasswordDigest("abc123")}})
            .body["token"];
    EXPECT_EQ(server.Post("/Account/Logout", {{"token", first}}).Status(), "success");
    EXPECT_EQ(Fetch(server, first), "failure");
    EXPECT_EQ(Fetch(server, second), "success");
    // A revoked token cannot sign out again: the repeat is refused like any invalid token.
    EXPECT_EQ(server.Post("/Account/Logout", {{"token", first}}).Status(), "failure");
}

TEST(TokenTest, MalformedTokensAreRefused) {
    TestServer server;
    const std::string token = Register(server, "case@example.org");
    std::string upper = token;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The cases are an empty string, 31 characters, 33 characters, upper case, and 32 characters
    // outside the hex range. A token made only of digits is unchanged by toupper and still valid,
    // so the loop skips any value equal to the original.
    for (const std::string& bad : {std::string(), token.substr(1), token + "0", upper, std::string(32, 'g')})
        if (bad != token) {
            EXPECT_EQ(Fetch(server, bad), "failure") << bad;
        }
}

}  // namespace
