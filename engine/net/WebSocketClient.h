#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/net/WebSocketAddress.h"

namespace engine {

/// One message received on a WebSocket, whole (however many frames it came in).
struct WebSocketMessage {
    enum class Kind { Text, Binary, Close };

    Kind kind = Kind::Text;
    /// The payload; for Close, the reason text the peer gave (often empty).
    std::string data;
    /// For Close: the status code of the peer's close frame; std::nullopt when the frame had none.
    std::optional<int> closeStatus;
};

/// One WebSocket connection: wss:// (TLS) to anywhere, plain ws:// only to this computer. The
/// network work runs on a thread of the client's own; every task resumes on the main thread.
/// Operations queue up and run one at a time, in the order they were asked for.
///
/// Certificates are always verified, against the system's trusted authorities plus, when given,
/// one more CA file, and the certificate must name the host (or its IP address).
///
/// Create it on the main thread while an engine runs (Engine::Current()). When that engine stops,
/// the client is shut down with it: its tasks fail with WebSocketError, later calls raise it.
class WebSocketClient {
public:
    struct Options {
        /// An extra certificate authority (PEM) trusted besides the system's.
        std::filesystem::path extraCaFile;
        /// A message longer than this ends the connection with WebSocketError.
        std::size_t maxMessageBytes = 1024 * 1024;
        /// Name resolution, TCP, TLS and the upgrade together.
        double connectTimeoutSeconds = 30;
        /// A send, or a receive waiting for its message, that takes longer fails and closes.
        double exchangeTimeoutSeconds = 60;
        /// How long Close waits for the peer's answer to its close frame.
        double closeTimeoutSeconds = 5;
    };

    /// Options from the deployment settings: the extra authority "tls.ca_file" (when Platform is
    /// configured), the defaults otherwise.
    static Options OptionsFromSettings();

    explicit WebSocketClient(Options options);
    WebSocketClient() : WebSocketClient(OptionsFromSettings()) {}
    /// Ends the connection at once, without a close handshake, and the client's thread.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    /// Connects and upgrades to a WebSocket at `url` (see WebSocketAddress::Parse), replacing a
    /// connection the client had. Raises WebSocketError when the address is refused, the server
    /// cannot be reached, its certificate is not trusted, the upgrade fails or the time-out passes.
    Task<void> Connect(std::string url);
    /// Sends `text` as one text message. Raises WebSocketError without an open connection.
    Task<void> SendText(std::string text);
    /// The next whole message. A close by the peer is a message of kind Close (the connection is
    /// then over); a connection that breaks without one, a message over maxMessageBytes and the
    /// time-out raise WebSocketError, and the connection is closed.
    Task<WebSocketMessage> Receive();
    /// Closes the connection with the normal status, waiting at most closeTimeoutSeconds for the
    /// peer's answer; frames still arriving are discarded. Never raises; nothing happens without
    /// an open connection.
    Task<void> Close();

    /// A connection is open and no close has been sent or received. Any thread.
    bool IsOpen() const;

    class State;

private:
    std::shared_ptr<State> m_state;
};

}  // namespace engine
