#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

/// A WebSocket connection could not be made, broke, or the peer broke the exchange's limits.
class WebSocketError : public EngineError {
public:
    using EngineError::EngineError;
};

/// Where a WebSocket URL points: "wss://host[:port]/path?query" (TLS, port 443 by default) or
/// "ws://host[:port]/path?query" (plain, port 80 by default).
struct WebSocketAddress {
    bool secure = true;
    /// The host as written, without the brackets of an IPv6 address.
    std::string host;
    std::uint16_t port = 443;
    /// The request target: the path (at least "/") and the query; the fragment is dropped.
    std::string target = "/";

    /// The value of the Host header: the host (bracketed when IPv6), and ":port" unless the
    /// scheme's default.
    std::string HostHeader() const;

    /// Reads `url`. Raises WebSocketError for anything but a ws:// or wss:// URL with a host
    /// (user names in the address are refused), and for a ws:// URL whose host is not this
    /// computer: plain WebSocket never leaves it.
    static WebSocketAddress Parse(const std::string& url);
};

}  // namespace engine
