#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "server/config/ServerConfig.h"

namespace server::chat {

/// The parts of a chat upgrade request the signed address covers.
struct SignedRequest {
    std::string_view method;      ///< "GET"
    std::string_view target;      ///< path and query, as sent
    std::string_view version;     ///< "HTTP/1.1"
    std::string_view hostHeader;  ///< the Host header, with or without its port
};

/// Why the address is refused (a sentence that names no secret), or nothing when it is good:
/// authorization, date and host in the query; the date in the signed form and within the
/// tolerance of `now`; the authorization text (Base64) naming our API key, "hmac-sha256" and
/// the headers "host date request-line"; and its signature the HMAC-SHA256, keyed with the API
/// secret, of "host: H\ndate: D\nGET /path HTTP/1.1". The signed host must be the Host header's.
std::optional<std::string> CheckSignedAddress(const SignedRequest& request, const ChatConfig& config,
                                              std::chrono::system_clock::time_point now);

}  // namespace server::chat
