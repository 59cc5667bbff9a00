#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/TcpClient.h"
#include "engine/testing/Harness.h"
#include "tests/game/net/NetTestSupport.h"
#include "tests/support/LocalTcpServer.h"

namespace engine {
namespace {

using testing_support::LocalTcpServer;
using testing_support::TcpPeer;

constexpr const char* kMarker = "<EOM>";

class TcpClientTest : public ::testing::Test {
protected:
    /// A client connected to `server`.
    std::unique_ptr<TcpClient> Connected(const LocalTcpServer& server, TcpClient::Options options = {}) {
        auto client = std::make_unique<TcpClient>(options);
        const auto result = Await(client->Connect("127.0.0.1", static_cast<std::uint16_t>(server.port()), 5));
        EXPECT_EQ(result, TcpClient::ConnectResult::Connected);
        return client;
    }
    template <class T>
    T Await(Task<T> task) {
        return net_test::Await(harness, std::move(task));
    }
    /// The message of the TcpError the task ends with ("" when it ends without one).
    std::string FailureOf(Task<std::string> task) {
        try {
            Await(std::move(task));
        } catch (const TcpError& error) {
            return error.what();
        }
        return "";
    }

    testing::Harness harness;
};

TEST_F(TcpClientTest, AnExchangeSendsTheRequestAndYieldsTheReplyBeforeItsMarker) {
    std::string request;
    LocalTcpServer server([&](TcpPeer& peer) {
        request = peer.ReadUntil(kMarker);
        // Two replies in one write: the second waits for the next exchange.
        peer.Send("first reply<EOM>second<EOM>");
        peer.ReadUntil(kMarker);
        peer.WaitForClose();
    });
    auto client = Connected(server);
    EXPECT_TRUE(client->IsOpen());
    EXPECT_EQ(Await(client->Exchange("hello<EOM>", kMarker)), "first reply");
    EXPECT_EQ(request, "hello");
    EXPECT_EQ(Await(client->Exchange("again<EOM>", kMarker)), "second");
}

TEST_F(TcpClientTest, AReplyDribbledByteByByteIsAssembledWhole) {
    // "成功" is six bytes: each of them arrives in a read of its own.
    const std::string reply = "{\"status\":\"成功\"}";
    LocalTcpServer server([&](TcpPeer& peer) {
        peer.ReadUntil(kMarker);
        peer.Dribble(reply + kMarker);
        peer.WaitForClose();
    });
    auto client = Connected(server);
    EXPECT_EQ(Await(client->Exchange("q<EOM>", kMarker)), reply);
}

TEST_F(TcpClientTest, TheLargestReplyPassesAndOneByteMoreEndsTheExchangeAndTheConnection) {
    constexpr std::size_t kMost = 64 * 1024;
    LocalTcpServer server([&](TcpPeer& peer) {
        peer.ReadUntil(kMarker);
        peer.Send(std::string(kMost, 'a') + kMarker);
        peer.ReadUntil(kMarker);
        // No marker ever: the client must give up once the reply cannot fit any more.
        peer.Send(std::string(kMost + 1, 'b'));
        peer.WaitForClose();
    });
    auto client = Connected(server);
    EXPECT_EQ(Await(client->Exchange("q<EOM>", kMarker)).size(), kMost);
    const std::string failure = FailureOf(client->Exchange("q<EOM>", kMarker));
    EXPECT_NE(failure.find("larger than 65536 bytes"), std::string::npos) << failure;
    EXPECT_FALSE(client->IsOpen());
    EXPECT_NE(FailureOf(client->Exchange("q<EOM>", kMarker)), "") << "a broken connection is not used again";
}

TEST_F(TcpClientTest, ASilentServerEndsTheExchangeAfterTheReplyTimeOut) {
    LocalTcpServer server([&](TcpPeer& peer) {
        peer.ReadUntil(kMarker);
        peer.Send("half a reply");
        peer.WaitForClose();
    });
    auto client = Connected(server, {.replyTimeoutSeconds = 0.2});
    const auto started = std::chrono::steady_clock::now();
    const std::string failure = FailureOf(client->Exchange("q<EOM>", kMarker));
    EXPECT_NE(failure.find("did not answer within 0.2 s"), std::string::npos) << failure;
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_FALSE(client->IsOpen());
}

TEST_F(TcpClientTest, AServerThatClosesMidReplyEndsTheExchange) {
    LocalTcpServer server([&](TcpPeer& peer) {
        peer.ReadUntil(kMarker);
        peer.Send("{\"status\":");
    });
    auto client = Connected(server);
    EXPECT_EQ(FailureOf(client->Exchange("q<EOM>", kMarker)), "The server closed the connection");
    EXPECT_FALSE(client->IsOpen());
}

TEST_F(TcpClientTest, AClosedIdleConnectionIsNoticedBeforeTheNextExchange) {
    LocalTcpServer server([&](TcpPeer&) {});
    auto client = Connected(server);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (client->IsOpen() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(client->IsOpen());
}

TEST_F(TcpClientTest, ARefusedConnectionRaisesAndAnUnknownHostToo) {
    // A port that was free a moment ago and has no listener now.
    int port = 0;
    {
        const LocalTcpServer closed(nullptr);
        port = closed.port();
    }
    TcpClient client;
    try {
        Await(client.Connect("127.0.0.1", static_cast<std::uint16_t>(port), 5));
        ADD_FAILURE() << "connected to a closed port";
    } catch (const TcpError& error) {
        EXPECT_NE(std::string(error.what()).find("Cannot connect to 127.0.0.1:" + std::to_string(port)),
                  std::string::npos)
            << error.what();
    }
    EXPECT_THROW(Await(client.Connect("no-such-host.invalid", 80, 5)), TcpError);
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(TcpClientTest, AConnectionAttemptThatIsNeverAnsweredTimesOut) {
    // A listener that accepts nothing, its queue (of one, at backlog 0) already full: the kernel drops
    // further connection requests, and the attempt waits for an answer that never comes.
    const LocalTcpServer full(nullptr, 0);
    const testing_support::QueueFiller filler(full.port());
    TcpClient client;
    EXPECT_EQ(Await(client.Connect("127.0.0.1", static_cast<std::uint16_t>(full.port()), 0.3)),
              TcpClient::ConnectResult::TimedOut);
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(TcpClientTest, CloseEndsAWaitingExchangeAndLaterCallsFail) {
    LocalTcpServer server([&](TcpPeer& peer) { peer.WaitForClose(); });
    auto client = Connected(server);
    std::optional<std::string> reply;
    std::exception_ptr error;
    StartTask(net_test::Capture(client->Exchange("q<EOM>", kMarker), reply, error));
    harness.Step();
    client->Close();
    ASSERT_TRUE(net_test::StepWhenPosted(harness));
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), TcpError);
    EXPECT_FALSE(client->IsOpen());
    EXPECT_THROW(Await(client->Exchange("q<EOM>", kMarker)), TcpError);
}

TEST(TcpClientEngineTest, AClientOutlivingItsEngineIsClosedWithIt) {
    LocalTcpServer server([&](TcpPeer& peer) { peer.WaitForClose(); });
    std::unique_ptr<TcpClient> client;
    {
        testing::Harness harness;
        client = std::make_unique<TcpClient>();
        net_test::Await(harness, client->Connect("127.0.0.1", static_cast<std::uint16_t>(server.port()), 5));
        std::optional<std::string> reply;
        std::exception_ptr error;
        StartTask(net_test::Capture(client->Exchange("q<EOM>", kMarker), reply, error));
        harness.Step();
    }
    EXPECT_FALSE(client->IsOpen());
    client.reset();  // nothing left to join or to post to
}

TEST_F(TcpClientTest, LimitsThatCannotWorkAreRefused) {
    EXPECT_THROW(TcpClient({.maxFrameBytes = 0}), EngineError);
    EXPECT_THROW(TcpClient({.replyTimeoutSeconds = 0}), EngineError);
    TcpClient client;
    EXPECT_THROW((void)client.Connect("127.0.0.1", 1, -1), EngineError);
    EXPECT_THROW((void)client.Exchange("q", ""), EngineError);
}

}  // namespace
}  // namespace engine
