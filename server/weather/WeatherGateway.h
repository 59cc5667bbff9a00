#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/config/ServerConfig.h"
#include "server/util/Clock.h"
#include "server/util/Log.h"
#include "server/util/ServiceReply.h"

namespace server {

class WeatherSource;

/// The request headers by name (any case); "" for an absent one.
using HeaderLookup = std::function<std::string(std::string_view name)>;

/// Why a weather request's signature is refused, or nothing when it is good: an Authorization
/// header `hmac id="…", algorithm="hmac-sha1", headers="…", signature="…"` with our id, the
/// signed headers including x-date, an X-Date in the signed form within the tolerance, and the
/// signature the Base64 HMAC-SHA1, keyed with our key, of "name: value" for each signed header
/// (lower-case names, joined by line feeds).
std::optional<std::string> CheckWeatherSignature(const HeaderLookup& header, const WeatherConfig& config,
                                                 std::chrono::system_clock::time_point now);

/// The gateway path /release/lundear/weather1d: a refused signature is HTTP 401 with a JSON
/// message, as a gateway answers; otherwise 200 with the weather answer, whose "code" is "0"
/// for a report and another value (with a "desc" saying why) when there is none.
class WeatherGateway {
public:
    /// `source` may be null: no upstream is configured.
    WeatherGateway(const WeatherConfig& config, WeatherSource* source, const Clock& clock, Log& log);

    ServiceReply Answer(const HeaderLookup& header, const std::optional<std::string>& areaCode);

    static constexpr const char* kPath = "/release/lundear/weather1d";

private:
    const WeatherConfig& m_config;
    WeatherSource* m_source;
    const Clock& m_clock;
    Log& m_log;
};

}  // namespace server
