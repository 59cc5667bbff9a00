/*
 * Runs the game's TCP client against small servers on the local machine and checks what each
 * exchange does to the stored sign-in, the popups and the log. The fixture joins a headless
 * engine, a settings store in a temporary directory and one client. A typical test stores a
 * sign-in, connects, waits until the heartbeat's reply was handled and then compares the server's
 * record with the store and the popups. Server handlers run beside the test's thread, so what they
 * share with it sits behind a mutex or is atomic. The tests at the end check message building,
 * decoding and address parsing without a connection.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "game/frame/ServerManager.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/settings/IniConfig.h"
#include "game/net/AsyncTcpClient.h"
#include "game/net/GameServerAddress.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalTcpServer.h"
#include "tests/support/TempDir.h"

namespace {

using Common::Network::AsyncTcpClient;
using GameManager::ServerManager;
using testing_support::LocalTcpServer;
using testing_support::TcpPeer;

constexpr const char* kMarker = "<EOM>";
constexpr const char* kAfterHeartbeat = "after the heartbeat";

/// A game server that answers every message with the reply of the test, and keeps what it was sent.
class HeartbeatServer {
public:
    explicit HeartbeatServer(std::string reply)
        : m_reply(std::move(reply)), m_server([this](TcpPeer& peer) {
              for (;;) {
                  // The message comes without its marker, which the exact comparisons in the tests
                  // rely on. An empty result ends the handler, so a message consisting of the
                  // marker alone would end it too.
                  const std::string message = peer.ReadUntil(kMarker);
                  if (message.empty()) return;
                  {
                      // The message is recorded before the reply goes out, so a test that holds
                      // the reply is sure to find its message in messages(). The inner block
                      // releases the lock before the send, which may block.
                      std::lock_guard lock(m_mutex);
                      m_messages.push_back(message);
                  }
                  peer.Send(m_reply + kMarker);
              }
          }) {}

    // Hands out a copy made under the lock, because the handler may append while a test is still
    // comparing.
    std::vector<std::string> messages() const {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    int port() const { return m_server.port(); }
    const LocalTcpServer& server() const { return m_server; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
    std::string m_reply;
    // Declared last, so it is built after the mutex, the list and the reply that its handler uses,
    // and destroyed before them.
    LocalTcpServer m_server;
};

class AsyncTcpClientTest : public ::testing::Test {
protected:
    // The members, client included, are built before this body runs, so neither the engine nor the
    // client can find these settings or the store at construction.
    AsyncTcpClientTest() {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        Common::RegisterPopupContent(harness.engine());
        ServerManager::Config::GameCommonConfig =
            std::make_shared<Common::IniConfig>(data / "Config" / "GameCommonConfig.ini");
    }
    // Lets go of the client while the engine still exists. The store is not a member, so without
    // the reset it would outlive the fixture and go on naming a file in this test's directory.
    ~AsyncTcpClientTest() override {
        client.reset();
        ServerManager::Config::GameCommonConfig.reset();
    }

    Common::IniConfig& Store() { return *ServerManager::Config::GameCommonConfig; }
    std::string UserInfo(const char* key) { return Store().GetValue("UserInfo", key).value_or("(none)"); }
    // Belongs before Connect: the heartbeat that follows a connection is sent only with a stored
    // sign-in, and it carries the token found here.
    void SignIn() {
        Store().SetValue("UserInfo", "IsLogin", "True");
        Store().SetValue("UserInfo", "UID", "7");
        Store().SetValue("UserInfo", "Token", "0123456789abcdef0123456789abcdef");
        Store().SetValue("UserInfo", "LoginType", "account");
    }
    void Connect(int port) { net_test::Await(harness, client->ConnectAsync("127.0.0.1", port, 5000)); }
    /// Runs until the heartbeat's reply was handled on the main thread. Waiting for the server's answer
    /// and then for something posted is not enough: when the connection is made before the connect
    /// task suspends, the heartbeat may run to its end inside Connect. So a message of the test's own
    /// follows it; exchanges run in order, so once its reply is in, the heartbeat's was handled.
    void UntilHeartbeatHandled() {
        // A lost connection shows up here as a missing reply, rather than later as a puzzling
        // difference in the store or the popups.
        EXPECT_NE(net_test::Await(harness, client->SendMessage_TCP(kAfterHeartbeat)), std::nullopt);
    }
    // Collects title and content of the popups below the root objects of the active scene. A popup
    // placed in another scene would not be found.
    std::vector<std::pair<std::string, std::string>> Messages() {
        std::vector<std::pair<std::string, std::string>> messages;
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
            for (auto* popup : root->GetComponentsInChildren<Common::PopupMessageControler>())
                messages.emplace_back(popup->Title->text(), popup->Content->text());
        }
        return messages;
    }

    // Members are destroyed in reverse order: the client goes first, then the log capture and the
    // engine, and the directory holding the store's file last.
    testing_support::TempDir data;
    engine::testing::Harness harness;
    engine::LogCapture log;
    std::shared_ptr<AsyncTcpClient> client = std::make_shared<AsyncTcpClient>();
};

TEST_F(AsyncTcpClientTest, TheHeartbeatCarriesTheStoredTokenAndAnAcceptedOneKeepsTheSignIn) {
    HeartbeatServer server(R"({"status":"success"})");
    SignIn();
    Connect(server.port());
    EXPECT_TRUE(client->IsConnected());
    EXPECT_TRUE(log.Contains("Connected to server.", engine::LogLevel::Info));
    UntilHeartbeatHandled();

    // Compares the whole list, so a second heartbeat, or one sent after the test's own message,
    // fails as well.
    EXPECT_EQ(server.messages(),
              (std::vector<std::string>{
                  R"({"type":"Connectivity","token":"0123456789abcdef0123456789abcdef"})", kAfterHeartbeat}));
    EXPECT_EQ(UserInfo("IsLogin"), "True");
    EXPECT_EQ(UserInfo("Token"), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AsyncTcpClientTest, ATokenTheServerRejectsClearsTheSignInAndTellsThePlayer) {
    HeartbeatServer server(R"({"status":"failure"})");
    SignIn();
    Connect(server.port());
    UntilHeartbeatHandled();

    // A rejection resets three keys: IsLogin to False, UID and Token to -1. Each is read from the
    // live store and again from the file, so a change that stays in memory only is noticed.
    for (const auto& [key, value] :
         {std::pair{"IsLogin", "False"}, std::pair{"UID", "-1"}, std::pair{"Token", "-1"}}) {
        EXPECT_EQ(UserInfo(key), value) << key;
        EXPECT_EQ(Common::IniConfig::GetValue(data / "Config" / "GameCommonConfig.ini", "UserInfo", key),
                  value)
            << key << " in the file";
    }
    // The kind of login is no part of the reset and outlasts it.
    EXPECT_EQ(UserInfo("LoginType"), "account");
    EXPECT_EQ(Messages(),
              (std::vector<std::pair<std::string, std::string>>{{"网络错误", "与服务器丢失连接！"}}));
}

TEST_F(AsyncTcpClientTest, AHeartbeatReplyThatIsNotJsonTellsOfTheLostConnectionAndKeepsTheSignIn) {
    // This text says nothing about the token, unlike a reply with the status "failure". The player
    // gets the same popup in both cases, but only the rejection may clear the sign-in.
    HeartbeatServer server("Internal error");
    SignIn();
    Connect(server.port());
    UntilHeartbeatHandled();

    EXPECT_EQ(UserInfo("IsLogin"), "True");
    EXPECT_EQ(UserInfo("Token"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(Messages(),
              (std::vector<std::pair<std::string, std::string>>{{"网络错误", "与服务器丢失连接！"}}));
    EXPECT_TRUE(log.Contains("heartbeat reply is not a JSON object", engine::LogLevel::Error));
}

TEST_F(AsyncTcpClientTest, WithoutASignInThereIsNoHeartbeat) {
    HeartbeatServer server(R"({"status":"success"})");
    Store().SetValue("UserInfo", "IsLogin", "False");
    Connect(server.port());
    EXPECT_EQ(net_test::Await(harness, client->SendMessage_TCP("ping")), R"({"status":"success"})");
    // A heartbeat would stand in front of "ping" and make the list two entries long.
    EXPECT_EQ(server.messages(), std::vector<std::string>{"ping"}) << "the first message is the test's own";
}

TEST_F(AsyncTcpClientTest, ADisconnectWhileTheHeartbeatWaitsEndsItSilently) {
    std::atomic<bool> heard = false;
    LocalTcpServer server([&](TcpPeer& peer) {
        peer.ReadUntil(kMarker);
        heard = true;
        // Keeps the server's end open without answering, so that the client is the one to end the
        // exchange.
        peer.WaitForClose();
    });
    SignIn();
    Connect(server.port());
    // Disconnect must come while the heartbeat is waiting for its reply, so the test first waits
    // until the server has read it. No frame runs meanwhile. After ten seconds the test goes on
    // even if nothing was heard.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!heard && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    client->Disconnect();
    ASSERT_TRUE(net_test::StepWhenPosted(harness));
    // One more frame, so that a popup opened late would still be seen by the check for none.
    harness.Step();

    EXPECT_FALSE(client->IsConnected());
    EXPECT_TRUE(log.Contains("Disconnected from server.", engine::LogLevel::Info));
    EXPECT_EQ(UserInfo("IsLogin"), "True");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AsyncTcpClientTest, AReplyWhoseCharactersArriveSplitAcrossReadsIsDecodedWhole) {
    // The Chinese characters take three bytes each in UTF-8. Decoding every read by itself would
    // turn the halves of a split character into replacement characters, so the bytes have to be
    // joined first.
    const std::string reply = R"({"status":"success","info":"薇尔琪说：你好！"})";
    LocalTcpServer server([&](TcpPeer& peer) {
        peer.ReadUntil(kMarker);
        peer.Dribble(reply + kMarker, std::chrono::milliseconds(2));
        peer.WaitForClose();
    });
    // No sign-in was stored, so no heartbeat uses up the handler's single ReadUntil and the
    // question is what it answers.
    Connect(server.port());
    EXPECT_EQ(net_test::Await(harness, client->SendMessage_TCP("question")), reply);
}

TEST_F(AsyncTcpClientTest, FailedExchangesYieldNothingAndSayWhy) {
    EXPECT_EQ(net_test::Await(harness, client->SendMessage_TCP("early")), std::nullopt);
    EXPECT_TRUE(log.Contains("Not connected to server.", engine::LogLevel::Error));

    LocalTcpServer server([&](TcpPeer& peer) {
        // The handler sends the start of a reply without a marker and returns, which closes the
        // connection. The client must report a failure and not pass the fragment on as a reply.
        peer.ReadUntil(kMarker);
        peer.Send("{\"status\":\"succ");
    });
    Connect(server.port());
    EXPECT_EQ(net_test::Await(harness, client->SendMessage_TCP("question")), std::nullopt);
    EXPECT_TRUE(log.Contains("Failed to send/receive message: The server closed the connection",
                             engine::LogLevel::Error));
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(AsyncTcpClientTest, AnUnansweredAttemptRunsOnTimeoutOnceAndARefusedOneIsLogged) {
    // A listener whose queue is full and that accepts nothing: the attempt is never answered.
    const LocalTcpServer full(nullptr, 0);
    const testing_support::QueueFiller filler(full.port());
    int timeouts = 0;
    // The time-out is told through the callback alone; the check below makes sure that no
    // connection error is logged for it.
    net_test::Await(harness, client->ConnectAsync("127.0.0.1", full.port(), 300, [&] { ++timeouts; }));
    EXPECT_EQ(timeouts, 1);
    EXPECT_FALSE(client->IsConnected());
    EXPECT_FALSE(log.Contains("Failed to connect", engine::LogLevel::Error));

    int closedPort = 0;
    {
        // Lives only long enough to be given a port. After the block nothing listens there, so the
        // next attempt is refused instead of left waiting.
        const LocalTcpServer closed(nullptr);
        closedPort = closed.port();
    }
    net_test::Await(harness, client->ConnectAsync("127.0.0.1", closedPort, 5000, [&] { ++timeouts; }));
    // Still 1 from the first attempt: a refusal is logged and does not run the callback.
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(
        log.Contains("Failed to connect to server: Cannot connect to 127.0.0.1:" + std::to_string(closedPort),
                     engine::LogLevel::Error));
}

TEST(AsyncTcpClientMessages, TheHeartbeatMessageIsCompactWithItsKeysInOrder) {
    EXPECT_EQ(AsyncTcpClient::HeartbeatMessage("abc"), R"({"type":"Connectivity","token":"abc"})");
    // A quote inside the token has to be escaped, or it would end the JSON string early.
    EXPECT_EQ(AsyncTcpClient::HeartbeatMessage("a\"b"), R"({"type":"Connectivity","token":"a\"b"})");
    EXPECT_EQ(AsyncTcpClient::HeartbeatMessage(""), R"({"type":"Connectivity","token":""})");
}

// EF BF BD is the replacement character U+FFFD. The two bytes E6 88 begin a three-byte character
// and together give one replacement, not two. The literal is split after \xFF because the b would
// otherwise be read as another hex digit. The explicit length 6 keeps the zero byte and the "in"
// behind it; without it the string would end at "nul".
TEST(AsyncTcpClientMessages, DecodingKeepsWellFormedTextAndReplacesWhatIsNot) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain", "plain"},
        {"成功", "成功"},
        {"\xE6\x88", "\xEF\xBF\xBD"},  // a character cut short
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                   // a byte that never starts one
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},                // beyond the first plane
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},  // kept as it is
    };
    for (const auto& test : cases) EXPECT_EQ(AsyncTcpClient::DecodeUtf8(test.bytes), test.text) << test.bytes;
}

TEST(GameServerAddressTest, ReadsHostAndPortAndRefusesTheRest) {
    using Common::Network::GameServerAddress;
    const auto parsed = GameServerAddress::Parse("game.example.org:7000");
    EXPECT_EQ(parsed.host, "game.example.org");
    EXPECT_EQ(parsed.port, 7000);
    EXPECT_EQ(GameServerAddress::Parse("127.0.0.1:1").host, "127.0.0.1");
    // The brackets around an IPv6 address are removed from the host; 65535 is the highest port
    // taken.
    EXPECT_EQ(GameServerAddress::Parse("[::1]:65535").host, "::1");
    // The port must be a whole number from 1 to 65535 with nothing behind it, so 0, 65536, 70a and
    // -1 fail. "::1:7000" fails because an IPv6 address needs its brackets to be told apart from
    // the port.
    for (const char* bad : {"game.example.org", "game.example.org:", ":7000", "host:0", "host:65536",
                            "host:70a", "::1:7000", "host name:7000", "host:-1"}) {
        EXPECT_THROW(GameServerAddress::Parse(bad), engine::EngineError) << bad;
    }
}

}  // namespace
