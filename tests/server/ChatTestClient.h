#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace server_testing {

/// What one chat exchange brought back.
struct ChatExchange {
    bool upgraded = false;
    std::vector<std::string> frames;  ///< the text messages, in order
    bool closedByServer = false;      ///< the server closed the WebSocket (with a close frame)
    std::string error;                ///< why the exchange broke off, when it did
};

/// A WebSocket client for the tests (ws:// to 127.0.0.1): upgrades at `target` with the
/// Host header `host`, sends `request` as one text message and reads every text message until
/// the server closes. Every wait is
/// bounded by `limit`, so a broken server fails a test instead of hanging it.
ChatExchange RunChatExchange(int port, const std::string& host, const std::string& target,
                             const std::string& request,
                             std::chrono::steady_clock::duration limit = std::chrono::seconds(20));

/// The same over TLS (wss://), trusting the certificates of `caFile` alone.
ChatExchange RunSecureChatExchange(int port, const std::string& caFile, const std::string& host,
                                   const std::string& target, const std::string& request,
                                   std::chrono::steady_clock::duration limit = std::chrono::seconds(20));

}  // namespace server_testing
