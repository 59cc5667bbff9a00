#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

/// One accepted connection of a LocalTcpServer, seen from the server's side. Every wait is bounded, so
/// a test whose client misbehaves ends instead of hanging.
class TcpPeer {
public:
    explicit TcpPeer(int fd, const std::atomic<bool>& stopping) : m_fd(fd), m_stopping(stopping) {}

    /// Reads until `marker` arrives and yields what came before it; "" when the client closed first.
    std::string ReadUntil(const std::string& marker) {
        for (;;) {
            if (const std::size_t at = m_received.find(marker); at != std::string::npos) {
                std::string message = m_received.substr(0, at);
                m_received.erase(0, at + marker.size());
                return message;
            }
            if (!ReadSome()) return "";
        }
    }
    /// Sends every byte.
    void Send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t written = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written <= 0) return;
            sent += static_cast<std::size_t>(written);
        }
    }
    /// Sends the bytes one at a time with a pause between them, so they reach the client in many reads.
    void Dribble(const std::string& bytes, std::chrono::milliseconds pause = std::chrono::milliseconds(5)) {
        for (char byte : bytes) {
            Send(std::string(1, byte));
            std::this_thread::sleep_for(pause);
        }
    }
    /// Waits (bounded by the server's end) until the client closes the connection.
    void WaitForClose() {
        while (ReadSome()) {
        }
    }

private:
    bool ReadSome() {
        while (!m_stopping) {
            pollfd fd{m_fd, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0) continue;
            char buffer[4096];
            const ssize_t received = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (received <= 0) return false;
            m_received.append(buffer, static_cast<std::size_t>(received));
            return true;
        }
        return false;
    }

    int m_fd;
    const std::atomic<bool>& m_stopping;
    std::string m_received;
};

/// A TCP server on 127.0.0.1 (a free port) for the length of a test. Each accepted connection runs
/// `handler` on a thread of its own; the connection is closed when the handler returns. The server's
/// destructor stops every wait of the handlers and joins them.
class LocalTcpServer {
public:
    using Handler = std::function<void(TcpPeer&)>;

    explicit LocalTcpServer(Handler handler, int backlog = 16) : m_handler(std::move(handler)) {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listener < 0) throw std::runtime_error("no socket for the test server");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, backlog) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("the test server could not listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        if (m_handler) m_acceptor = std::thread([this] { Accept(); });
    }
    ~LocalTcpServer() {
        m_stopping = true;
        if (m_acceptor.joinable()) m_acceptor.join();
        std::lock_guard lock(m_mutex);
        for (std::thread& connection : m_connections) connection.join();
        ::close(m_listener);
    }
    LocalTcpServer(const LocalTcpServer&) = delete;
    LocalTcpServer& operator=(const LocalTcpServer&) = delete;

    int port() const { return m_port; }
    /// "127.0.0.1:<port>".
    std::string Address() const { return "127.0.0.1:" + std::to_string(m_port); }
    /// Connections accepted so far.
    int accepted() const { return m_accepted; }

private:
    void Accept() {
        while (!m_stopping) {
            pollfd fd{m_listener, POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0) continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            const int on = 1;
            ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            ++m_accepted;
            std::lock_guard lock(m_mutex);
            m_connections.emplace_back([this, connection] {
                TcpPeer peer(connection, m_stopping);
                m_handler(peer);
                ::close(connection);
            });
        }
    }

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_accepted = 0;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
};

/// Connection requests that fill the queue of a listener made with backlog 0 that accepts nothing:
/// while they live, the kernel drops further requests, so a connection attempt is never answered.
class QueueFiller {
public:
    explicit QueueFiller(int port) {
        for (int i = 0; i < 2; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_sockets.push_back(fd);
        }
    }
    ~QueueFiller() {
        for (int fd : m_sockets) ::close(fd);
    }
    QueueFiller(const QueueFiller&) = delete;
    QueueFiller& operator=(const QueueFiller&) = delete;

private:
    std::vector<int> m_sockets;
};

}  // namespace testing_support
