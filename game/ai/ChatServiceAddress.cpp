/*
 * Splits the configured chat address into scheme, authority, host and path, raising
 * engine::EngineError rather than returning a partial result.
 */
#include "game/ai/ChatServiceAddress.h"

#include "engine/core/Errors.h"
#include "engine/net/SecureUrl.h"

namespace AI {

ChatServiceAddress ChatServiceAddress::Parse(const std::string& url) {
    ChatServiceAddress address;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd != std::string::npos) address.scheme = url.substr(0, schemeEnd);
    if (address.scheme != "https" && address.scheme != "http")
        throw engine::EngineError("The chat service address (ai.url) must be https://HOST/v1.1/chat, not " +
                                  url);
    // The check above has already thrown when "://" is missing, so schemeEnd is a real position
    // here and 3 skips the separator.
    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    address.authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const std::size_t bracket = address.authority.rfind(']');
    const std::size_t colon = address.authority.rfind(':');
    // A colon inside IPv6 brackets does not start a port: "[::1]" stays whole, while "[::1]:8482"
    // gives the host "[::1]".
    const bool hasPort = colon != std::string::npos && (bracket == std::string::npos || colon > bracket);
    address.host = hasPort ? address.authority.substr(0, colon) : address.authority;
    if (address.host.empty() || address.authority.find('@') != std::string::npos)
        throw engine::EngineError("The chat service address (ai.url) has no usable host: " + url);
    if (authorityEnd != std::string::npos && url[authorityEnd] == '/') {
        // Without a query or fragment the count is far too large, and substr cuts it at the end of
        // the text.
        address.path = url.substr(authorityEnd, url.find_first_of("?#", authorityEnd) - authorityEnd);
    } else {
        address.path = "/";
    }
    if (const std::string refusal = engine::PlainHttpRefusal(url); !refusal.empty())
        throw engine::EngineError("The chat service address (ai.url): " + refusal);
    return address;
}

}  // namespace AI
