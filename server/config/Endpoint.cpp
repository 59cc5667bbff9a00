/*
 * Converts listen addresses between text and a host and port, keeping IPv6 brackets in the text
 * form only.
 */
#include "server/config/Endpoint.h"

#include <charconv>

#include "server/config/ServerSettings.h"

namespace server {

Endpoint Endpoint::Parse(std::string_view text, std::string_view what) {
    const auto bad = [&] {
        return SettingsError(std::string(what) + " must be HOST:PORT (port 0..65535), not \"" +
                             std::string(text) + "\"");
    };
    // Splits at the last colon, so "[::1]:8480" gives "[::1]" and 8480; an IPv6 host without
    // brackets is refused as ambiguous.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) throw bad();
    std::string_view host = text.substr(0, colon);
    if (host.starts_with('[')) {
        if (!host.ends_with(']') || host.size() < 3) throw bad();
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        throw bad();
    }
    const std::string_view portText = text.substr(colon + 1);
    int port = -1;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first non-digit, so "80x" is caught by the end test and "-1" by the
    // range.
    if (portText.empty() || error != std::errc() || end != portText.data() + portText.size() || port < 0 ||
        port > 65535)
        throw bad();
    return {std::string(host), port};
}

std::string Endpoint::ToString() const {
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace server
