// How the HTTP side treats connections: each is closed after its answer, so apps that keep theirs
// alive between uploads never hold the server's few threads while other players wait.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;

// A raw connection to 127.0.0.1:port; reads give up after 10 s, so a broken server fails the test.
int Connect(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket < 0 || ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the server");
    timeval timeout{10, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return socket;
}

// Everything the server sends until it closes; "(timed out)" appended when it kept the connection.
std::string ReadToTheEnd(int socket) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
        if (count == 0) return text;
        if (count < 0) return text + "(timed out)";
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

TEST(HttpConnectionTest, EveryConnectionIsClosedAfterItsAnswerThoughTheClientAsksToKeepIt) {
    // More kept-alive clients than threads: each is answered, told so and let go.
    TestServer server([](server::ServerConfig& config) { config.httpThreads = 2; });
    std::vector<int> sockets;
    for (int i = 0; i < 3; ++i) sockets.push_back(Connect(server.HttpPort()));
    for (const int socket : sockets) {
        const std::string request =
            "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
        ASSERT_EQ(::send(socket, request.data(), request.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(request.size()));
        const std::string reply = ReadToTheEnd(socket);
        EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
        EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
        EXPECT_EQ(reply.find("(timed out)"), std::string::npos) << reply;
    }
    for (const int socket : sockets) ::close(socket);
}

}  // namespace
