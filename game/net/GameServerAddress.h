#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Common::Network {

/// Where the game server listens, and how long a reply may take: the deployment settings
/// "game_server.address" (host:port) and "game_server.reply_timeout" (seconds, default 30).
struct GameServerAddress {
    /// The longest a setting may give for the reply time-out (ten minutes).
    static constexpr double MostReplyTimeoutSeconds = 600;

    std::string host;
    int port = 0;
    double replyTimeoutSeconds = 30;

    /// std::nullopt when "game_server.address" is not set. Raises engine::EngineError, naming the
    /// setting, for a malformed address or time-out, and before Platform::Configure.
    static std::optional<GameServerAddress> FromSettings();

    /// "host:port", "1.2.3.4:port" or "[::1]:port" with a port of 1..65535; raises engine::EngineError
    /// for anything else.
    static GameServerAddress Parse(std::string_view address);
};

}  // namespace Common::Network
