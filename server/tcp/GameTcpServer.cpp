#include "server/tcp/GameTcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <stdexcept>
#include <vector>

#include "server/tcp/EomFramer.h"

namespace server {
namespace {

constexpr const char* kTooLarge = R"({"status":"failure","message":"a message is larger than 64 KiB"})";

struct Connection {
    int socket = -1;
    std::string address;
    EomFramer framer;
    std::string unsent;
    std::chrono::system_clock::time_point lastHeard;
    bool closeWhenSent = false;
    bool finished = false;
};

void SetNonBlocking(int socket) { ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL, 0) | O_NONBLOCK); }

std::string AddressOf(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr, text, sizeof text);
    return text;
}

}  // namespace

GameTcpServer::GameTcpServer(MessageHandler handler, const Clock& clock, std::chrono::seconds idleTimeout,
                             int maxConnections, Log& log)
    : m_handler(std::move(handler)),
      m_clock(clock),
      m_idleTimeout(idleTimeout),
      m_maxConnections(maxConnections),
      m_log(log) {}

GameTcpServer::~GameTcpServer() {
    Stop();
    if (m_listener >= 0) ::close(m_listener);
    if (m_wakeRead >= 0) ::close(m_wakeRead);
    if (m_wakeWrite >= 0) ::close(m_wakeWrite);
}

int GameTcpServer::Start(const Endpoint& endpoint) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(endpoint.port);
    if (const int error = ::getaddrinfo(endpoint.host.empty() ? nullptr : endpoint.host.c_str(), port.c_str(),
                                        &hints, &found);
        error != 0)
        throw std::runtime_error("cannot listen on " + endpoint.ToString() + ": " + ::gai_strerror(error));
    std::string reason = "no address";
    for (addrinfo* address = found; address != nullptr && m_listener < 0; address = address->ai_next) {
        const int socket =
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (socket < 0) continue;
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(socket, address->ai_addr, address->ai_addrlen) == 0 && ::listen(socket, 1024) == 0) {
            m_listener = socket;
        } else {
            reason = std::strerror(errno);
            ::close(socket);
        }
    }
    ::freeaddrinfo(found);
    if (m_listener < 0) throw std::runtime_error("cannot listen on " + endpoint.ToString() + ": " + reason);
    SetNonBlocking(m_listener);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot make the wake-up pipe");
    m_wakeRead = pipeEnds[0];
    m_wakeWrite = pipeEnds[1];

    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &length);
    const int boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                            : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    m_thread = std::thread([this] { Run(); });
    return boundPort;
}

void GameTcpServer::Stop() {
    if (!m_thread.joinable()) return;
    m_stopping = true;
    Wake();
    m_thread.join();
}

void GameTcpServer::Wake() {
    if (m_wakeWrite < 0) return;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeWrite, &byte, 1);
}

void GameTcpServer::Run() {
    std::list<Connection> connections;
    std::vector<pollfd> polled;
    std::vector<Connection*> polledConnections;
    const auto close = [&](std::list<Connection>::iterator connection) {
        ::close(connection->socket);
        --m_connections;
        return connections.erase(connection);
    };

    while (!m_stopping) {
        const auto now = m_clock.Now();
        // Idle connections end; the next deadline bounds the wait.
        auto wait = std::chrono::milliseconds(1000);
        for (auto connection = connections.begin(); connection != connections.end();) {
            const auto silent = now - connection->lastHeard;
            if (silent >= m_idleTimeout) {
                connection = close(connection);
                continue;
            }
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(m_idleTimeout - silent));
            ++connection;
        }

        polled.clear();
        polledConnections.clear();
        polled.push_back({m_wakeRead, POLLIN, 0});
        polled.push_back({m_listener, POLLIN, 0});
        for (Connection& connection : connections) {
            const short events = static_cast<short>((connection.closeWhenSent ? 0 : POLLIN) |
                                                    (connection.unsent.empty() ? 0 : POLLOUT));
            polled.push_back({connection.socket, events, 0});
            polledConnections.push_back(&connection);
        }
        if (::poll(polled.data(), polled.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR) {
            m_log.Error(std::string("the game server's poll failed: ") + std::strerror(errno));
            break;
        }
        if (polled[0].revents & POLLIN) {
            char drain[64];
            while (::read(m_wakeRead, drain, sizeof drain) > 0) {
            }
        }
        if (polled[1].revents & POLLIN) {
            for (;;) {
                sockaddr_storage peer{};
                socklen_t length = sizeof peer;
                const int socket = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &length,
                                             SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (socket < 0) break;
                if (m_connections.load() >= m_maxConnections) {
                    ::close(socket);
                    continue;
                }
                const int yes = 1;
                ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                connections.push_back({socket, AddressOf(peer), {}, {}, m_clock.Now(), false, false});
                ++m_connections;
            }
        }

        for (std::size_t i = 0; i < polledConnections.size(); ++i) {
            Connection& connection = *polledConnections[i];
            const short revents = polled[i + 2].revents;
            bool dead = (revents & (POLLERR | POLLNVAL)) != 0;
            if (!dead && (revents & (POLLIN | POLLHUP))) {
                char buffer[16 * 1024];
                for (;;) {
                    const ssize_t count = ::recv(connection.socket, buffer, sizeof buffer, 0);
                    if (count > 0) {
                        connection.framer.Append({buffer, static_cast<std::size_t>(count)});
                        connection.lastHeard = m_clock.Now();
                        if (static_cast<std::size_t>(count) < sizeof buffer) break;
                        continue;
                    }
                    if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                        dead = true;
                    break;
                }
                while (std::optional<std::string> message = connection.framer.Next()) {
                    connection.unsent += m_handler(*message);
                    connection.unsent += EomFramer::Marker;
                }
                if (connection.framer.Overflowed() && !connection.closeWhenSent) {
                    m_log.Warning("game server: " + connection.address +
                                  " sent a message over 64 KiB; closed");
                    connection.unsent += kTooLarge;
                    connection.unsent += EomFramer::Marker;
                    connection.closeWhenSent = true;
                }
            }
            if (!connection.unsent.empty() && !(revents & (POLLERR | POLLNVAL))) {
                const ssize_t sent = ::send(connection.socket, connection.unsent.data(),
                                            connection.unsent.size(), MSG_NOSIGNAL);
                if (sent > 0)
                    connection.unsent.erase(0, static_cast<std::size_t>(sent));
                else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    dead = true;
            }
            connection.finished = dead || (connection.closeWhenSent && connection.unsent.empty());
        }
        for (auto connection = connections.begin(); connection != connections.end();)
            connection = connection->finished ? close(connection) : std::next(connection);
    }
    while (!connections.empty()) close(connections.begin());
}

}  // namespace server
