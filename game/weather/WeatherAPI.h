#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Errors.h"
#include "game/weather/WeatherInfo.h"

namespace Common {

/// A weather request that could not be made or was refused: no settings, a transport or TLS
/// failure, an HTTP error status, a body that is not a JSON object.
class WeatherError : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

/// The one-day weather of a city, by its area code, from a weather service behind an API gateway
/// that checks an HMAC-SHA1 signature over the x-date and x-source headers. The gateway's
/// credential and address are the deployment settings "weather.secret_id", "weather.secret_key"
/// and "weather.url" ("https://HOST"). Started and resumed on the main thread; several may run at
/// once.
class WeatherAPI {
public:
    static constexpr std::string_view kPath = "/release/lundear/weather1d";
    static constexpr std::string_view kSource = "market";
    static constexpr double kTimeoutSeconds = 10;

    /// The answer for the city, whatever its `code`. Raises WeatherError when the request cannot be
    /// made, the gateway answers with an error status, or the body is not a JSON object.
    static engine::Task<Model::Weather::WeatherInfo> GetWeather(std::string cityID);

    /// Standard Base64 of HMAC-SHA1 over the UTF-8 bytes of `EncryptText`, keyed with those of
    /// `EncryptKey`.
    static std::string HMACSHA1Text(std::string_view EncryptText, std::string_view EncryptKey);

    // The pieces of a request, each on its own so that they can be checked.

    /// "areaCn=&areaCode=<cityID>&ip=&lat=&lng=&need1hour=&need3hour=&needIndex=&needObserve=&needalarm=",
    /// the code inserted as it stands.
    static std::string Query(std::string_view cityID);
    /// The time in the RFC 1123 form with English names: "Tue, 05 Mar 2024 09:07:03 GMT".
    static std::string XDate(std::chrono::system_clock::time_point time);
    /// "x-date: <xDate>\nx-source: market".
    static std::string StringToSign(std::string_view xDate);
    /// hmac id="<id>", algorithm="hmac-sha1", headers="x-date x-source", signature="<signature>"
    static std::string Authorization(std::string_view secretID, std::string_view signature);
};

}  // namespace Common
