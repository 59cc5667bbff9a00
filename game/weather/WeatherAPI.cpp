/*
 * Fetches a city's weather through a signed HTTP request. GetWeather reads the deployment
 * settings, fixes one date text, signs it through StringToSign and HMACSHA1Text, and puts the
 * result in the header that Authorization formats. It then waits for the answer and parses the
 * body. The helpers keep no state between calls, so requests running side by side do not disturb
 * each other.
 */
#include "game/weather/WeatherAPI.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"

namespace Common {

std::string WeatherAPI::HMACSHA1Text(std::string_view EncryptText, std::string_view EncryptKey) {
    // HmacSha1 takes the key first, the reverse of this method's parameters. Its 20-byte digest
    // becomes 28 Base64 characters.
    return engine::crypto::Base64Encode(engine::crypto::HmacSha1(EncryptKey, EncryptText));
}

std::string WeatherAPI::Query(std::string_view cityID) {
    return "areaCn=&areaCode=" + std::string(cityID) +
           "&ip=&lat=&lng=&need1hour=&need3hour=&needIndex=&needObserve=&needalarm=";
}

std::string WeatherAPI::XDate(std::chrono::system_clock::time_point time) {
    // Written by hand: the names are English whatever the process's locale.
    static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    // Converts to UTC, as the GMT suffix requires, and fills a local struct instead of the shared
    // buffer gmtime uses.
    gmtime_r(&seconds, &parts);
    char text[40];
    // tm_year counts from 1900, so 2024 is stored as 124, while weekday and month count from 0 and
    // index the tables directly. With a four-digit year the text has 29 characters and fits the
    // buffer with its terminator.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[parts.tm_wday],
                  parts.tm_mday, kMonths[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec);
    return text;
}

std::string WeatherAPI::StringToSign(std::string_view xDate) {
    // The names and their order must match the headers list in Authorization, and the values must
    // match the headers sent, or the gateway computes a different signature.
    return "x-date: " + std::string(xDate) + "\n" + "x-source: " + std::string(kSource);
}

std::string WeatherAPI::Authorization(std::string_view secretID, std::string_view signature) {
    std::string value = "hmac id=\"";
    value += secretID;
    value += "\", algorithm=\"hmac-sha1\", headers=\"x-date x-source\", signature=\"";
    value += signature;
    value += '"';
    return value;
}

engine::Task<Model::Weather::WeatherInfo> WeatherAPI::GetWeather(std::string cityID) {
    const auto settings = engine::Platform::DeploymentSettings();
    const std::string secretID = settings->Get("weather.secret_id");
    const std::string secretKey = settings->Get("weather.secret_key");
    const std::string baseUrl = settings->Get("weather.url");
    if (secretID.empty() || secretKey.empty() || baseUrl.empty())
        throw WeatherError("The weather service is not configured (weather.secret_id, secret_key, url)");

    // Read once and used for both the signature and the X-Date header; a second reading of the
    // clock could fall in the next second and the two would disagree.
    const std::string xDate = XDate(std::chrono::system_clock::now());
    engine::HttpRequest request;
    request.url = baseUrl + std::string(kPath) + "?" + Query(cityID);
    request.timeoutSeconds = kTimeoutSeconds;
    request.headers = {
        {"Authorization", Authorization(secretID, HMACSHA1Text(StringToSign(xDate), secretKey))},
        {"X-Source", std::string(kSource)},
        {"X-Date", xDate}};
    const engine::HttpResponse response =
        co_await engine::Engine::Current().Service<engine::HttpClient>().Send(std::move(request));
    // Tested before the status, so a transport failure is reported with its own error text.
    if (response.error != engine::HttpResponse::Error::None)
        throw WeatherError("The weather request failed: " + response.errorText);
    if (!response.Succeeded())
        throw WeatherError("The weather gateway answered with status " + std::to_string(response.status));
    // Logged before parsing, so a body that cannot be read still appears in the log.
    engine::Debug::Log(response.body);
    try {
        co_return Model::Weather::WeatherInfoFromJson(response.body);
    } catch (const engine::EngineError& error) {
        // Rethrown with the same text as WeatherError, so a parsing failure reaches callers as the
        // same type as a failed request.
        throw WeatherError(error.what());
    }
}

}  // namespace Common
