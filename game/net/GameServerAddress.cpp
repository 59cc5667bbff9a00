/*
 * Turns the deployment settings for the game server into a checked address, or into nothing when
 * no address is set. FromSettings hands the address text to Parse and reads the reply time-out
 * only afterwards, so a bad time-out goes unnoticed while the address is unset. A malformed value
 * ends in an engine::EngineError that quotes it.
 */
#include "game/net/GameServerAddress.h"

#include <charconv>
#include <system_error>

#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"

namespace Common::Network {
namespace {

[[noreturn]] void Refuse(std::string_view address) {
    throw engine::EngineError("The setting game_server.address is host:port with a port of 1..65535, not \"" +
                              std::string(address) + "\"");
}

double ReadReplyTimeout() {
    const std::string text = engine::Platform::DeploymentSettings()->Get("game_server.reply_timeout");
    if (text.empty()) return GameServerAddress{}.replyTimeoutSeconds;
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Written as !(seconds > 0) so that "nan", which from_chars accepts, is refused too; "inf"
    // fails the upper bound.
    if (error != std::errc() || end != text.data() + text.size() || !(seconds > 0) ||
        seconds > GameServerAddress::MostReplyTimeoutSeconds)
        throw engine::EngineError(
            "The setting game_server.reply_timeout is a number of seconds above 0 and at most 600, not \"" +
            text + "\"");
    return seconds;
}

}  // namespace

GameServerAddress GameServerAddress::Parse(std::string_view address) {
    // The last colon parts host and port, so "[::1]:7000" splits into "[::1]" and "7000".
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos) Refuse(address);
    std::string_view host = address.substr(0, colon);
    const std::string_view port = address.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        Refuse(address);  // an IPv6 address needs its brackets, or the port cannot be told apart
    }
    GameServerAddress parsed;
    // from_chars stops at the first character that is no digit: "80x" leaves end short of the
    // text's end and is refused, while "70000" parses whole and fails the range check.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), parsed.port);
    if (host.empty() || host.find_first_of(" \t[]/") != std::string_view::npos || error != std::errc() ||
        end != port.data() + port.size() || parsed.port < 1 || parsed.port > 65535)
        Refuse(address);
    parsed.host = std::string(host);
    return parsed;
}

std::optional<GameServerAddress> GameServerAddress::FromSettings() {
    const std::string address = engine::Platform::DeploymentSettings()->Get("game_server.address");
    if (address.empty()) return std::nullopt;
    GameServerAddress parsed = Parse(address);
    parsed.replyTimeoutSeconds = ReadReplyTimeout();
    return parsed;
}

}  // namespace Common::Network
