// The app's own chat client against the companion server's chat endpoint (the real velkie-server,
// a child process), configured as scripts/run.sh configures both: her offline answer to a question
// wrapped in the app's persona, and the app's texts for the endpoint's refusals.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "game/ai/PersonaPrompt.h"
#include "game/ai/SparkDeskAPIManager.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/AppChild.h"
#include "tests/support/TempDir.h"

namespace {

// Asks questions through the app's client and compares the replies with the server's own answers
// file and log. The server and the client settings are built from the same three constants, so a
// test provokes a refusal by changing just one of them in its call to Ask. Each test gets a new
// fixture, and with it a new server process, log and data folder.
constexpr const char* kAppId = "7e1d0c9b";
constexpr const char* kApiKey = "fedcba9876543210fedcba9876543210";
constexpr const char* kApiSecret = "c2RiaaB4RTPoft10pBSeaP9wMRnuU4o=";

/// velkie-server with its chat endpoint on a free port of 127.0.0.1.
class ChatServer {
public:
    ChatServer()
        : m_process(
              VELKIE_SERVER_PROGRAM,
              {"--listen", "127.0.0.1:0", "--tcp-listen", "off", "--data-dir", m_data.Path().string()},
              m_data / "server.log",
              {"VELKIE_SERVER_CHAT_LISTEN=127.0.0.1:0", std::string("VELKIE_SERVER_CHAT_APP_ID=") + kAppId,
               std::string("VELKIE_SERVER_CHAT_API_KEY=") + kApiKey,
               std::string("VELKIE_SERVER_CHAT_API_SECRET=") + kApiSecret}) {
        const std::string ready = m_process.ReadLine(30).value_or("");
        int http = 0, tcp = 0;
        // All three numbers must be there: the line still has to name a tcp port with that
        // listener off, and the value is read only to reach the chat port after it.
        if (std::sscanf(ready.c_str(), "velkie-server ready: http %d tcp %d chat %d", &http, &tcp, &m_chat) !=
            3)
            throw std::runtime_error("velkie-server did not start: " + ready);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_chat) + "/v1.1/chat"; }
    // Reads the file again on each call, so a test sees what the server has written up to that
    // moment.
    std::string Log() const {
        std::ifstream log(m_data / "server.log");
        return std::string(std::istreambuf_iterator<char>(log), {});
    }

private:
    testing_support::TempDir m_data;
    testing_support::AppChild m_process;
    int m_chat = 0;
};

// The lines of one topic of the shipped answers file.
std::vector<std::string> TopicLines(const std::string& topic) {
    // A file that cannot be opened gives an empty list, which the goodnight test rules out before
    // it compares anything.
    std::ifstream file(std::string(VELKIE_SOURCE_DIR) + "/server/data/chat-answers.txt");
    std::vector<std::string> lines;
    bool inTopic = false;
    // A line starting with '[' switches collecting on or off: for "goodnight", the line
    // "[goodnight]" starts it and the next heading ends it. Blank lines and those starting with
    // '?' or '#' are not answers and are left out.
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with('['))
            inTopic = line == "[" + topic + "]";
        else if (inTopic && !line.empty() && !line.starts_with('?') && !line.starts_with('#'))
            lines.push_back(line);
    }
    return lines;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "晚安啦" has 9 bytes, of which 3
// start a character, so the result is 3.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

class LocalChatEndpointTest : public ::testing::Test {
protected:
    std::string Ask(const std::string& appId, const std::string& secret, const std::string& question) {
        const std::string settings = std::string("[ai]\napp_id = ") + appId + "\napi_key = " + kApiKey +
                                     "\napi_secret = " + secret + "\nurl = " + server.Url() + "\n";
        // Configured anew for each question, before the client is called, so one test can ask with
        // different credentials. The api key stays the same throughout.
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(settings, {}));
        return net_test::Await(harness, AI::SparkDeskAPIManager::Tasker(AI::PersonaPrompt::Wrap(question)),
                               20);
    }

    ChatServer server;
    testing_support::TempDir data;
    engine::testing::Harness harness;
};

TEST_F(LocalChatEndpointTest, TheAppsClientGetsHerOfflineAnswer) {
    const std::vector<std::string> goodnight = TopicLines("goodnight");
    ASSERT_FALSE(goodnight.empty());
    const std::string first = Ask(kAppId, kApiSecret, "晚安啦");
    EXPECT_NE(std::find(goodnight.begin(), goodnight.end(), first), goodnight.end()) << first;
    // The limit is 30 characters, not bytes; 30 Chinese characters of three bytes each would be 90
    // bytes.
    EXPECT_LE(CodePoints(first), 30u);
    const std::string second = Ask(kAppId, kApiSecret, "晚安啦");
    EXPECT_NE(std::find(goodnight.begin(), goodnight.end(), second), goodnight.end()) << second;
    EXPECT_NE(second, first) << "the same question twice got the same line";
    EXPECT_NE(server.Log().find("answered (offline"), std::string::npos);
}

TEST_F(LocalChatEndpointTest, TheEndpointsRefusalsReachTheAppAsItsErrorTexts) {
    const std::string otherApp = Ask("00000000", kApiSecret, "你好");
    EXPECT_TRUE(otherApp.starts_with("请求报错： ")) << otherApp;
    EXPECT_NE(otherApp.find("10002"), std::string::npos) << otherApp;

    // The app id is right and only the secret differs, so the request gets past the id check above
    // and fails on its signature. The reply's wording is left open; the reason is looked up in the
    // server's log.
    const std::string badSignature = Ask(kAppId, "d3JvbmctZm9yLXRoZS1sb2NhbC1jaGF0", "你好");
    EXPECT_FALSE(badSignature.empty());
    const std::vector<std::string> greeting = TopicLines("greeting");
    EXPECT_EQ(std::find(greeting.begin(), greeting.end(), badSignature), greeting.end()) << badSignature;
    EXPECT_NE(server.Log().find("refused: the signature does not match"), std::string::npos) << server.Log();
    // The log may say why a request was refused, but must not contain the secret itself.
    EXPECT_EQ(server.Log().find(kApiSecret), std::string::npos);
}

}  // namespace
