/*
 * Serves many TCP clients from one thread that waits on epoll for the listener, a wake-up pipe and
 * the client sockets. Received bytes go through a connection's framer, each whole message goes to
 * the handler, and the replies gather in an unsent buffer that is written as far as the socket
 * takes it. Start must have opened the listener and the pipe before the thread runs, and Stop must
 * have joined the thread before they are closed. The connection table belongs to the loop alone;
 * other threads reach it only through the stop flag, the connection count and the pipe.
 */
#include "server/tcp/GameTcpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "server/tcp/EomFramer.h"

namespace server {
namespace {

// Has the same shape as an ordinary failure reply. The size in the text is written by hand, so it
// must change together with EomFramer::MaxMessageBytes.
constexpr const char* kTooLarge = R"({"status":"failure","message":"a message is larger than 64 KiB"})";

// One client as the loop sees it. `unsent` holds reply bytes the kernel has not yet taken, and
// `closeWhenSent` stops further reading interest while those bytes drain.
struct Connection {
    int socket = -1;
    std::string address;
    EomFramer framer;
    std::string unsent;
    std::chrono::system_clock::time_point lastHeard;
    bool closeWhenSent = false;
};

void SetNonBlocking(int socket) { ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL, 0) | O_NONBLOCK); }

// The buffer has the IPv6 length, which also fits any IPv4 address. Another address family leaves
// it empty, so the result is an empty string.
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
    // The loop uses all three descriptors, so it must have ended before they are closed.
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
    // An empty host passes null, which together with AI_PASSIVE means the wildcard address.
    if (const int error = ::getaddrinfo(endpoint.host.empty() ? nullptr : endpoint.host.c_str(), port.c_str(),
                                        &hints, &found);
        error != 0)
        throw std::runtime_error("cannot listen on " + endpoint.ToString() + ": " + ::gai_strerror(error));
    std::string reason = "no address";
    // Takes the first address that can be bound and listened on; setting m_listener ends the loop.
    // If none works, the error carries the reason of the last failed bind or listen.
    for (addrinfo* address = found; address != nullptr && m_listener < 0; address = address->ai_next) {
        const int socket =
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (socket < 0) continue;
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(socket, address->ai_addr, address->ai_addrlen) == 0 && ::listen(socket, 1024) == 0) {
            m_listener = socket;
        } else {
            // errno is read before close, which could overwrite it.
            reason = std::strerror(errno);
            ::close(socket);
        }
    }
    ::freeaddrinfo(found);
    if (m_listener < 0) throw std::runtime_error("cannot listen on " + endpoint.ToString() + ": " + reason);
    // The accept loop in Run goes on until accept4 fails; on a blocking listener it would hang
    // there once the queue is empty.
    SetNonBlocking(m_listener);
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot make the wake-up pipe");
    m_wakeRead = pipeEnds[0];
    m_wakeWrite = pipeEnds[1];

    sockaddr_storage bound{};
    // Asking the socket gives the real port even when port 0 let the system choose one.
    socklen_t length = sizeof bound;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&bound), &length);
    const int boundPort = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                            : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    // Started last, because Run reads the listener and the pipe without a lock.
    m_thread = std::thread([this] { Run(); });
    return boundPort;
}

void GameTcpServer::Stop() {
    // Makes a second call, or one without a started loop, do nothing. Stop must not be called from
    // the message handler: that runs on the very thread joined here.
    if (!m_thread.joinable()) return;
    // Set before the wake-up, so that the woken loop finds it. Without the wake-up a quiet loop
    // would notice only when its one-second wait ends.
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
    // epoll, so that a loop with many quiet connections costs what the talking ones need.
    const int events = ::epoll_create1(EPOLL_CLOEXEC);
    if (events < 0) {
        m_log.Error(std::string("the game server cannot make its epoll set: ") + std::strerror(errno));
        return;
    }
    std::unordered_map<int, Connection> connections;
    const auto watch = [&](int socket, std::uint32_t interest, int operation) {
        epoll_event event{};
        event.events = interest;
        event.data.fd = socket;
        return ::epoll_ctl(events, operation, socket, &event) == 0;
    };
    // What epoll should report for a connection in its present state. EPOLLOUT is asked for only
    // while bytes wait, since a socket with room to write would otherwise wake the loop again and
    // again.
    const auto interestOf = [](const Connection& connection) {
        std::uint32_t interest = 0;
        if (!connection.closeWhenSent) interest |= EPOLLIN;
        if (!connection.unsent.empty()) interest |= EPOLLOUT;
        return interest;
    };
    // Closing the descriptor also takes it out of the epoll set. The iterator after the erased one
    // is returned, so a caller can go on walking the map.
    const auto close = [&](std::unordered_map<int, Connection>::iterator connection) {
        ::close(connection->first);
        --m_connections;
        return connections.erase(connection);
    };
    watch(m_wakeRead, EPOLLIN, EPOLL_CTL_ADD);
    watch(m_listener, EPOLLIN, EPOLL_CTL_ADD);

    std::vector<epoll_event> ready(1024);
    std::vector<int> finished;
    auto lastIdleCheck = std::chrono::steady_clock::now();
    bool woken = false;
    while (!m_stopping) {
        // Idle connections end: looked for once a second, and whenever woken (a test moved the clock).
        if (woken || std::chrono::steady_clock::now() - lastIdleCheck >= std::chrono::seconds(1)) {
            // Idle time is measured on the server's clock, while the once-a-second rhythm uses the
            // steady clock and so is not disturbed when the server's clock jumps. Only received
            // bytes renew lastHeard; sending does not.
            const auto now = m_clock.Now();
            for (auto connection = connections.begin(); connection != connections.end();)
                connection = now - connection->second.lastHeard >= m_idleTimeout ? close(connection)
                                                                                 : std::next(connection);
            lastIdleCheck = std::chrono::steady_clock::now();
            woken = false;
        }
        // The one-second limit keeps the idle check running when no socket has anything to report.
        const int count = ::epoll_wait(events, ready.data(), static_cast<int>(ready.size()), 1000);
        if (count < 0) {
            // A signal only interrupted the wait; it is no failure.
            if (errno == EINTR) continue;
            m_log.Error(std::string("the game server's epoll wait failed: ") + std::strerror(errno));
            break;
        }
        finished.clear();
        for (int e = 0; e < count; ++e) {
            const int socket = ready[static_cast<std::size_t>(e)].data.fd;
            const std::uint32_t happened = ready[static_cast<std::size_t>(e)].events;
            if (socket == m_wakeRead) {
                char drain[64];
                // Emptied completely, since epoll would report leftover bytes again at once.
                // Several wake-ups may thus merge into one idle check.
                while (::read(m_wakeRead, drain, sizeof drain) > 0) {
                }
                woken = true;
                continue;
            }
            if (socket == m_listener) {
                for (;;) {
                    sockaddr_storage peer{};
                    socklen_t length = sizeof peer;
                    const int accepted = ::accept4(m_listener, reinterpret_cast<sockaddr*>(&peer), &length,
                                                   SOCK_NONBLOCK | SOCK_CLOEXEC);
                    if (accepted < 0) break;
                    // A client over the limit is accepted and closed at once; left in the queue,
                    // it would keep the listener ready. Only this thread changes the count, so it
                    // cannot move between the check and the increment.
                    if (m_connections.load() >= m_maxConnections) {
                        ::close(accepted);
                        continue;
                    }
                    // Lets a small reply leave at once instead of waiting for earlier data to be
                    // acknowledged.
                    const int yes = 1;
                    ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
                    if (!watch(accepted, EPOLLIN, EPOLL_CTL_ADD)) {
                        ::close(accepted);
                        continue;
                    }
                    connections.emplace(accepted,
                                        Connection{accepted, AddressOf(peer), {}, {}, m_clock.Now(), false});
                    ++m_connections;
                }
                continue;
            }
            const auto found = connections.find(socket);
            if (found == connections.end()) continue;
            Connection& connection = found->second;
            // Remembered so that epoll_ctl is called only when the interest really changes.
            const std::uint32_t before = interestOf(connection);
            bool dead = (happened & EPOLLERR) != 0;
            if (!dead && (happened & (EPOLLIN | EPOLLHUP))) {
                char buffer[16 * 1024];
                for (;;) {
                    const ssize_t received = ::recv(connection.socket, buffer, sizeof buffer, 0);
                    if (received > 0) {
                        connection.framer.Append({buffer, static_cast<std::size_t>(received)});
                        connection.lastHeard = m_clock.Now();
                        // A read that does not fill the buffer has very likely emptied the socket,
                        // so one more recv is spared. Should more arrive, level-triggered epoll
                        // reports it in the next round.
                        if (static_cast<std::size_t>(received) < sizeof buffer) break;
                        continue;
                    }
                    // Zero means the peer has finished sending, and errno says nothing then. The
                    // connection is marked dead, but whole messages already received are still
                    // answered below with one attempt to send.
                    if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                        dead = true;
                    break;
                }
                // One read may complete several messages, or none. Those that came before an
                // oversized one are answered first, so replies keep the order of the messages.
                while (std::optional<std::string> message = connection.framer.Next()) {
                    connection.unsent += m_handler(*message);
                    connection.unsent += EomFramer::Marker;
                }
                // The flag also makes sure the notice is added once, even if a hang-up brings the
                // loop here again before it is sent.
                if (connection.framer.Overflowed() && !connection.closeWhenSent) {
                    m_log.Warning("game server: " + connection.address +
                                  " sent a message over 64 KiB; closed");
                    connection.unsent += kTooLarge;
                    connection.unsent += EomFramer::Marker;
                    connection.closeWhenSent = true;
                }
            }
            if (!connection.unsent.empty() && !(happened & EPOLLERR)) {
                // Tried at once, without waiting for EPOLLOUT. If 4 of 10 bytes are taken, the
                // other 6 stay in `unsent` and EPOLLOUT is switched on below until they are gone.
                // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE
                // that would end the process.
                const ssize_t sent = ::send(connection.socket, connection.unsent.data(),
                                            connection.unsent.size(), MSG_NOSIGNAL);
                if (sent > 0)
                    connection.unsent.erase(0, static_cast<std::size_t>(sent));
                else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    dead = true;
            }
            if (dead || (connection.closeWhenSent && connection.unsent.empty())) {
                finished.push_back(socket);
            } else if (interestOf(connection) != before) {
                watch(socket, interestOf(connection), EPOLL_CTL_MOD);
            }
        }
        // Closed only now: a descriptor number is never reused within one batch of events.
        for (const int socket : finished) {
            const auto found = connections.find(socket);
            if (found != connections.end()) close(found);
        }
    }
    while (!connections.empty()) close(connections.begin());
    ::close(events);
}

}  // namespace server
