// The game server over TCP: "<EOM>" framing and the heartbeat.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/tcp/GameTcpServer.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;
using namespace std::chrono_literals;

/// A blocking client socket; every read gives up after 10 s so a broken server fails the test
/// instead of hanging it.
class Socket {
public:
    explicit Socket(int port) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot connect to the game server");
        timeval timeout{10, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~Socket() { ::close(m_socket); }

    // A send may take just part of the bytes, so the rest is sent again until none are left.
    // MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would end the
    // whole test program.
    void Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) throw std::runtime_error("send failed");
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }
    /// Reads until the assembled bytes end with "<EOM>"; nothing when the server closed first.
    std::optional<std::string> Receive() {
        while (true) {
            // The bytes already held are searched before reading more. Two replies can arrive in
            // one recv, and waiting for new data would then miss the second. The 5 is the length
            // of the marker.
            if (const std::size_t end = m_pending.find("<EOM>"); end != std::string::npos) {
                std::string message = m_pending.substr(0, end);
                m_pending.erase(0, end + 5);
                return message;
            }
            char buffer[1024];
            const ssize_t count = ::recv(m_socket, buffer, sizeof buffer, 0);
            // A read that times out ends here as well, so an empty result means closed, failed or
            // too slow.
            if (count <= 0) return std::nullopt;
            m_pending.append(buffer, static_cast<std::size_t>(count));
        }
    }
    /// True when the server has closed its end (a read returns 0 bytes or the reset).
    bool Closed() {
        char byte;
        return ::recv(m_socket, &byte, 1, 0) <= 0;
    }

private:
    int m_socket = -1;
    // What followed the last marker, kept for the next Receive.
    std::string m_pending;
};

// The token goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string Heartbeat(const std::string& token) {
    return R"({"type":"Connectivity","token":")" + token + R"("}<EOM>)";
}

class GameTcpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Answer answer = server.Post(
            "/Account/Register", {{"account", "tcp@example.org"}, {"password", PasswordDigest("abc123")}});
        ASSERT_EQ(answer.Status(), "success");
        token = answer.body["token"];
    }
    // A missing reply becomes "<closed>", so a failed comparison shows it apart from an empty or
    // different status. A reply that is not JSON throws.
    static std::string StatusOf(const std::optional<std::string>& reply) {
        if (!reply) return "<closed>";
        return nlohmann::json::parse(*reply).value("status", "");
    }

    TestServer server;
    std::string token;
};

TEST_F(GameTcpServerTest, TheHeartbeatSucceedsExactlyWhileTheTokenIsLive) {
    Socket socket(server.TcpPort());
    socket.Send(Heartbeat(token));
    EXPECT_EQ(StatusOf(socket.Receive()), "success");
    socket.Send(Heartbeat("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(StatusOf(socket.Receive()), "failure");
    // The logout goes over HTTP while the TCP connection stays open, so the heartbeat has to look
    // the token up anew each time.
    ASSERT_EQ(server.Post("/Account/Logout", {{"token", token}}).Status(), "success");
    socket.Send(Heartbeat(token));
    EXPECT_EQ(StatusOf(socket.Receive()), "failure");
}

TEST_F(GameTcpServerTest, MessagesThatAreNotHeartbeatsFail) {
    Socket socket(server.TcpPort());
    for (const char* message : {"not json", "[1]", R"({"type":"Other"})", R"({"type":"Connectivity"})",
                                R"({"type":"Connectivity","token":5})", "\xC3\x28"}) {
        socket.Send(std::string(message) + "<EOM>");
        EXPECT_EQ(StatusOf(socket.Receive()), "failure") << message;
    }
    // The connection still serves.
    socket.Send(Heartbeat(token));
    EXPECT_EQ(StatusOf(socket.Receive()), "success");
}

TEST_F(GameTcpServerTest, AMessageSplitAnywhereIsAssembledWholeAndPipelinedOnesAnsweredInOrder) {
    // A two-byte character and the marker both cut in the middle.
    const std::string message = R"({"type":"Connectivity","token":")" + token + R"(","note":"薇"})";
    // This is one past the character's first byte, so the first send ends inside it and the second
    // begins with its remaining bytes.
    const std::size_t inCharacter = message.find("薇") + 1;
    Socket socket(server.TcpPort());
    socket.Send(message.substr(0, inCharacter));
    socket.Send(message.substr(inCharacter) + "<E");
    // Completes the first message and brings two more along. The bad token in the middle makes the
    // expected replies differ, so an answer out of order would show.
    socket.Send("OM>" + Heartbeat("bad") + Heartbeat(token));
    EXPECT_EQ(StatusOf(socket.Receive()), "success");
    EXPECT_EQ(StatusOf(socket.Receive()), "failure");
    EXPECT_EQ(StatusOf(socket.Receive()), "success");
}

TEST_F(GameTcpServerTest, AMessageOverSixtyFourKibibytesEndsTheConnection) {
    Socket socket(server.TcpPort());
    // 65536 + 5 bytes would have room for the largest message and its marker. As there is no
    // marker among them, no acceptable message can still be coming.
    socket.Send(std::string(64 * 1024 + 5, 'x'));
    const auto reply = socket.Receive();
    EXPECT_EQ(StatusOf(reply), "failure");
    EXPECT_TRUE(socket.Closed());

    // Exactly 64 KiB is still a message.
    Socket other(server.TcpPort());
    std::string padded = R"({"type":"Connectivity","token":")" + token + R"(","pad":")";
    // The 2 leaves room for the closing quote and brace: after a prefix of 80 bytes, 65536 - 80 -
    // 2 = 65454 spaces follow. They sit inside a JSON string, so the message remains a valid
    // heartbeat.
    padded += std::string(64 * 1024 - padded.size() - 2, ' ') + "\"}";
    ASSERT_EQ(padded.size(), 64u * 1024);
    other.Send(padded + "<EOM>");
    EXPECT_EQ(StatusOf(other.Receive()), "success");
}

TEST_F(GameTcpServerTest, ASilentConnectionIsClosedAfterTheIdleTime) {
    Socket quiet(server.TcpPort());
    Socket talking(server.TcpPort());
    quiet.Send(Heartbeat(token));
    ASSERT_EQ(StatusOf(quiet.Receive()), "success");
    talking.Send(Heartbeat(token));
    ASSERT_EQ(StatusOf(talking.Receive()), "success");

    // After both steps the quiet connection has been silent for 60 s but the talking one for just
    // 1 s, because its heartbeat at 59 s started its idle time again.
    server.clock.Advance(59s);
    talking.Send(Heartbeat(token));
    ASSERT_EQ(StatusOf(talking.Receive()), "success");
    server.clock.Advance(1s);
    // No socket event follows the step of the clock, so the server is woken to look at the idle
    // times.
    server.App().TcpServer()->Wake();
    EXPECT_TRUE(quiet.Closed());
    talking.Send(Heartbeat(token));
    EXPECT_EQ(StatusOf(talking.Receive()), "success");
}

TEST_F(GameTcpServerTest, ManyConnectionsAreServedAtOnce) {
    // Held by pointer because a Socket closes its descriptor when destroyed: copies made as the
    // vector grows would close connections still in use.
    std::vector<std::unique_ptr<Socket>> sockets;
    // All are opened before the first heartbeat and all heartbeats are sent before the first read,
    // so the server must hold them together. Both ends live in this process, which takes about 600
    // descriptors.
    for (int i = 0; i < 300; ++i) sockets.push_back(std::make_unique<Socket>(server.TcpPort()));
    for (auto& socket : sockets) socket->Send(Heartbeat(token));
    for (auto& socket : sockets) EXPECT_EQ(StatusOf(socket->Receive()), "success");
    EXPECT_EQ(server.App().TcpServer()->Connections(), 300);
}

}  // namespace
