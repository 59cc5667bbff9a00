#pragma once

// A real WebSocket server on 127.0.0.1 (a free port) for the length of a test, plain or over TLS.
// Each connection is handed, once upgraded, to the test's script, which reads and sends as the
// case needs. Beast stays in LocalWebSocketServer.cpp.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

/// The server's side of one upgraded connection. Every call raises std::runtime_error when the
/// connection fails; a blocked read gives up after 10 s.
class WebSocketPeer {
public:
    virtual ~WebSocketPeer() = default;
    /// The request target of the upgrade ("/v1.1/chat?authorization=...").
    virtual const std::string& Target() const = 0;
    /// The next text message.
    virtual std::string ReadText() = 0;
    /// `text` as one message; with `frameBytes` above 0, in frames of that many bytes.
    virtual void SendText(std::string_view text, std::size_t frameBytes = 0) = 0;
    virtual void SendBinary(std::string_view bytes) = 0;
    /// A close frame carrying `status`, or none when std::nullopt.
    virtual void Close(std::optional<std::uint16_t> status) = 0;
    /// Reads (and drops) until the client closes; true when it sent its close frame, false when
    /// the connection ended otherwise.
    virtual bool WaitForClientClose() = 0;
};

class LocalWebSocketServer {
public:
    struct Tls {
        std::filesystem::path certificateFile;
        std::filesystem::path keyFile;
    };
    using Script = std::function<void(WebSocketPeer&)>;

    /// Serves every connection with `script`, one connection at a time; TLS when `tls` is given.
    explicit LocalWebSocketServer(Script script, std::optional<Tls> tls = std::nullopt);
    ~LocalWebSocketServer();
    LocalWebSocketServer(const LocalWebSocketServer&) = delete;
    LocalWebSocketServer& operator=(const LocalWebSocketServer&) = delete;

    std::uint16_t Port() const { return m_port; }
    /// "ws://127.0.0.1:<port>" (or wss://) + target.
    std::string Url(std::string_view target) const;
    /// The address as an http(s):// URL, as the chat settings name it.
    std::string HttpUrl(std::string_view target) const;

    /// Connections whose upgrade succeeded, and what went wrong in scripts or upgrades.
    int Upgraded() const;
    std::vector<std::string> Failures() const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
    std::uint16_t m_port = 0;
    bool m_secure = false;
};

}  // namespace testing_support
