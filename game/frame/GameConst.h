#pragma once

#include <string>

namespace GameManager {

/// Base URLs of the maker's outside services, taken from the deployment settings
/// ("services.game_url", "services.account_url"); nothing is built in. Each is read afresh,
/// so a later Platform::Configure is seen. A trailing '/' is dropped, so callers append
/// paths that start with one ("/info/GetInfo").
class GameConst {
public:
    /// The game service; "" when not configured. Raises engine::EngineError before Platform::Configure.
    static std::string API_URL();
    /// The account service; "" when not configured. Raises engine::EngineError before Platform::Configure.
    static std::string API_URL_Account();
    /// The music service ("services.music_url"); "" when not configured. Raises engine::EngineError
    /// before Platform::Configure.
    static std::string API_URL_MUSIC();
};

}  // namespace GameManager
