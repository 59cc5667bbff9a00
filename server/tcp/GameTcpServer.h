#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "server/config/Endpoint.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace server {

/// The game server's TCP side: many connections on one epoll loop of its own thread. Each
/// message ends with "<EOM>" and is answered in order, the reply ended the same way. A message
/// over 64 KiB is answered with a failure and the connection closed; a connection silent for
/// the idle time-out (by the server's clock) is closed.
class GameTcpServer {
public:
    /// Turns one message (UTF-8 text, without its marker) into its reply. Runs on the loop's thread.
    using MessageHandler = std::function<std::string(const std::string& message)>;

    GameTcpServer(MessageHandler handler, const Clock& clock, std::chrono::seconds idleTimeout,
                  int maxConnections, Log& log);
    ~GameTcpServer();
    GameTcpServer(const GameTcpServer&) = delete;
    GameTcpServer& operator=(const GameTcpServer&) = delete;

    /// Binds, listens and starts the loop; returns the port. Raises std::runtime_error.
    int Start(const Endpoint& endpoint);
    void Stop();
    /// Makes the loop look at its connections now (the idle check after a test moved the clock).
    void Wake();
    /// Connections open right now.
    int Connections() const { return m_connections.load(); }

private:
    void Run();

    MessageHandler m_handler;
    const Clock& m_clock;
    std::chrono::seconds m_idleTimeout;
    int m_maxConnections;
    Log& m_log;
    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

}  // namespace server
