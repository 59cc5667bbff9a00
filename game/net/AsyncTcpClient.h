#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"

namespace engine {
class TcpClient;
}

namespace Common::Network {

/// The session with the maker's game server over one TCP connection: each request is a UTF-8 text
/// followed by "<EOM>", and so is each reply. After connecting, a signed-in player's token is checked
/// once by a "Connectivity" message (the heartbeat).
///
/// Hold it in a std::shared_ptr (the locator does): the heartbeat keeps it alive while it runs.
/// Everything runs on the main thread; only the socket work runs on the connection's own thread, so
/// the heartbeat's settings writes and its message happen on the main thread. Exchanges queue up:
/// a second one waits for the first. A member task must not outlive the client.
class AsyncTcpClient : public std::enable_shared_from_this<AsyncTcpClient> {
public:
    static constexpr std::string_view EndOfMessage = "<EOM>";
    /// The largest reply, not counting its marker.
    static constexpr std::size_t MostReplyBytes = 64 * 1024;
    static constexpr double DefaultReplyTimeoutSeconds = 30;

    /// Unconnected; makes no connection and no thread.
    AsyncTcpClient() = default;
    ~AsyncTcpClient();
    AsyncTcpClient(const AsyncTcpClient&) = delete;
    AsyncTcpClient& operator=(const AsyncTcpClient&) = delete;

    /// Connects to ipAddress:port, replacing (closing) any earlier connection. When `timeoutInMs` passes
    /// first, runs `onTimeout` (when given) and stops, logging nothing. Once connected, starts the
    /// heartbeat when "UserInfo"/"IsLogin" is "True" and logs "Connected to server."; a refused or
    /// failed attempt logs "Failed to connect to server: " and why, as an error. Never raises.
    engine::Task<void> ConnectAsync(std::string ipAddress, int port, int timeoutInMs,
                                    std::function<void()> onTimeout = nullptr);

    /// One exchange: sends `message` + "<EOM>", reads the reply up to its marker and yields it without
    /// the marker, decoded as UTF-8 as a whole. std::nullopt when not connected ("Not connected to
    /// server." in the log) or when the exchange fails ("Failed to send/receive message: " and why):
    /// the server closed the connection, said nothing for the reply time-out, or sent more than
    /// MostReplyBytes. A failed exchange closes the connection.
    engine::Task<std::optional<std::string>> SendMessage_TCP(std::string message);

    /// The heartbeat's exchange: sends the stored token in a "Connectivity" message. True when the
    /// reply's "status" is "success". Any other status clears the sign-in ("UserInfo": IsLogin "False",
    /// UID "-1", Token "-1") and yields false. A failed exchange, a reply that is not a JSON object, or
    /// a connection closed by Disconnect meanwhile yields false and leaves the sign-in as it is.
    engine::Task<bool> UnicomThread();

    /// Closes the connection if there is one and logs "Disconnected from server."; a heartbeat still
    /// waiting then ends silently.
    void Disconnect();

    /// A connection exists and is open.
    bool IsConnected() const;

    /// A reply not complete this long after its request was sent ends the exchange as a failure; taken
    /// by the next ConnectAsync. Raises engine::EngineError unless above 0 and at most a day.
    void SetReplyTimeout(double seconds);

    /// {"type":"Connectivity","token":"<token>"}, compact, keys in that order.
    static std::string HeartbeatMessage(std::string_view token);
    /// The bytes as UTF-8 text: malformed sequences become U+FFFD, well-formed ones stay as they are.
    static std::string DecodeUtf8(std::string_view bytes);

private:
    static engine::Task<void> Heartbeat(std::shared_ptr<AsyncTcpClient> self);

    double m_replyTimeoutSeconds = DefaultReplyTimeoutSeconds;
    /// The connection; none before ConnectAsync. Shared with the tasks that use it.
    std::shared_ptr<engine::TcpClient> client;
    /// Counts connects and disconnects: a task that finds it changed belongs to a session that is gone.
    unsigned m_session = 0;
};

}  // namespace Common::Network
