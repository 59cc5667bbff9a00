#include "engine/net/WebSocketAddress.h"

#include <charconv>
#include <string_view>

#include "engine/net/SecureUrl.h"

namespace engine {
namespace {

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

[[noreturn]] void Refuse(const std::string& url, const std::string& why) {
    throw WebSocketError("Not a usable WebSocket address (" + why + "): " + url);
}

}  // namespace

std::string WebSocketAddress::HostHeader() const {
    // A colon in the host brings the brackets back: ::1 on port 8443 gives [::1]:8443, and on 443
    // with TLS just [::1].
    std::string header = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != (secure ? 443 : 80)) header += ":" + std::to_string(port);
    return header;
}

WebSocketAddress WebSocketAddress::Parse(const std::string& url) {
    WebSocketAddress address;
    std::string_view rest = url;
    if (StartsWithCaseless(rest, "wss://")) {
        rest.remove_prefix(6);
    } else if (StartsWithCaseless(rest, "ws://")) {
        address.secure = false;
        address.port = 80;
        rest.remove_prefix(5);
    } else {
        Refuse(url, "it must begin with ws:// or wss://");
    }
    // A query or fragment may follow the host directly: "host:81?x=1" splits into "host:81" and
    // "?x=1". With none of the three characters, the authority is all that is left.
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) Refuse(url, "user names are not accepted");

    std::string_view portText;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) Refuse(url, "an IPv6 address lacks its ']'");
        address.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') Refuse(url, "text after the IPv6 address");
            portText = after.substr(1);
            if (portText.empty()) Refuse(url, "an empty port");
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        address.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) Refuse(url, "an empty port");
        }
    }
    if (address.host.empty()) Refuse(url, "no host");
    if (!portText.empty()) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // from_chars stops at the first character that is no digit, so the end check refuses
        // "80a"; the range check refuses 0 and 65536, which both parse.
        if (error != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535)
            Refuse(url, "the port is not a number from 1 to 65535");
        address.port = static_cast<std::uint16_t>(value);
    }

    if (const std::size_t fragment = rest.find('#'); fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    address.target = std::string(rest);
    // "?x=1" becomes "/?x=1" and an empty target "/", as a request target must start with a slash.
    if (address.target.empty() || address.target.front() == '?') address.target.insert(0, "/");

    if (!address.secure && !IsLoopbackHost(address.host))
        throw WebSocketError("Plain ws:// is used only on this computer (such as ws://127.0.0.1); " +
                             address.host + " needs a wss:// address, whose certificate is verified");
    return address;
}

}  // namespace engine
