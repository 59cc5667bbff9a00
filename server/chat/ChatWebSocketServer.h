#pragma once

#include <memory>
#include <string>

#include "server/chat/ChatAnswerer.h"
#include "server/config/ServerConfig.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"

namespace server::chat {

/// The chat endpoint: WebSocket at /v1.1/chat (TLS when the server has a certificate). Each
/// connection is one exchange on a thread of its own: the upgrade request's signed address is
/// checked (a refusal is an HTTP 401 with a JSON message), one request message is read, and
/// the answer streams back in frames, the last with status 2; errors after the upgrade are a
/// frame whose header.code is not 0. Every wait is bounded. Boost.Beast stays in the .cpp.
class ChatWebSocketServer {
public:
    /// Raises std::runtime_error when the certificate cannot be loaded.
    ChatWebSocketServer(const ChatConfig& config, const std::string& tlsCertificate,
                        const std::string& tlsPrivateKey, ChatAnswerer& answerer, const Clock& clock,
                        Log& log);
    ~ChatWebSocketServer();
    ChatWebSocketServer(const ChatWebSocketServer&) = delete;
    ChatWebSocketServer& operator=(const ChatWebSocketServer&) = delete;

    /// Binds and starts accepting; returns the port (the chosen one for port 0). Raises
    /// std::runtime_error when the address cannot be bound.
    int Start(const Endpoint& endpoint);
    /// Stops accepting, cuts the exchanges under way and waits for their threads. Safe twice.
    void Stop();

    /// The path the app connects to.
    static constexpr const char* kPath = "/v1.1/chat";

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server::chat
