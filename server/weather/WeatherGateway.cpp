/*
 * Answers weather requests: the signature is checked first, then the area code and the source, and
 * only then is a report fetched. CheckWeatherSignature rebuilds the signed text from the headers
 * the client listed and returns the first reason for refusal, which Answer logs and sends as a
 * 401. Later failures are sent with HTTP 200 and a code in the body.
 */
#include "server/weather/WeatherGateway.h"

#include <nlohmann/json.hpp>

#include "engine/crypto/Crypto.h"
#include "server/util/HttpDate.h"
#include "server/util/SignedText.h"
#include "server/weather/WeatherSource.h"

namespace server {
namespace {

using Json = nlohmann::ordered_json;

ServiceReply Refused(const std::string& message) { return {401, Json{{"message", message}}.dump()}; }

// The description may echo the requested area code, so invalid UTF-8 is replaced instead of making
// dump throw.
ServiceReply NoReport(const std::string& code, const std::string& description) {
    return {200,
            Json{{"code", code}, {"desc", description}}.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

}  // namespace

std::optional<std::string> CheckWeatherSignature(const HeaderLookup& header, const WeatherConfig& config,
                                                 std::chrono::system_clock::time_point now) {
    if (!config.Enabled()) return "the gateway has no credentials (weather.secret_id and weather.secret_key)";
    const std::string authorization = header("Authorization");
    if (authorization.empty()) return "the request has no Authorization header";
    const auto pairs = QuotedPairs::Parse(authorization);
    if (!pairs || pairs->scheme != "hmac")
        return "the Authorization header is not hmac id=\"…\", algorithm=\"…\", headers=\"…\", "
               "signature=\"…\"";
    if (!SameSecret(pairs->Value("id"), config.secretId)) return "unknown id";
    if (pairs->Value("algorithm") != "hmac-sha1") return "the algorithm must be hmac-sha1";

    std::string signedText;
    bool datedSigned = false;
    bool sourceSigned = false;
    // Kept in a variable of its own because `names` is a view into it.
    const std::string signedNames = pairs->Value("headers");
    std::string_view names = signedNames;
    if (names.empty()) return "no headers are signed";
    while (!names.empty()) {
        const std::size_t space = names.find(' ');
        std::string name(names.substr(0, space));
        // For "x-date x-source" the space is at 6, so seven characters go and "x-source" remains;
        // without a space the rest is consumed and the loop ends.
        names.remove_prefix(space == std::string_view::npos ? names.size() : space + 1);
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        // Two spaces in a row leave an empty name between them.
        if (name.empty()) return "the signed headers are separated by single spaces";
        if (name == "x-date") datedSigned = true;
        if (name == "x-source") sourceSigned = true;
        const std::string value = header(name);
        // An absent header would be signed as empty, which no client means.
        if (value.empty()) return "the signed header " + name + " is not in the request";
        // Line feeds go between entries only, since one at the end would change the HMAC.
        if (!signedText.empty()) signedText += '\n';
        signedText += name + ": " + value;
    }
    if (!datedSigned || !sourceSigned) return "x-date and x-source must be among the signed headers";

    // The loop has already required x-date among the signed names, so this date is covered by the
    // signature compared below.
    const auto date = ParseHttpDate(header("X-Date"));
    if (!date) return "X-Date is not in the form \"Tue, 05 Mar 2024 09:07:03 GMT\"";
    if (!WithinTolerance(*date, now, config.dateTolerance))
        return "X-Date is more than " + std::to_string(config.dateTolerance.count()) +
               " s away from the gateway's clock";

    const std::string expected =
        engine::crypto::Base64Encode(engine::crypto::HmacSha1(config.secretKey, signedText));
    if (!SameSecret(pairs->Value("signature"), expected)) return "the signature does not match";
    return std::nullopt;
}

WeatherGateway::WeatherGateway(const WeatherConfig& config, WeatherSource* source, const Clock& clock,
                               Log& log)
    : m_config(config), m_source(source), m_clock(clock), m_log(log) {}

ServiceReply WeatherGateway::Answer(const HeaderLookup& header, const std::optional<std::string>& areaCode) {
    // A value here is the reason for refusal; an empty optional means the signature passed.
    if (const auto refusal = CheckWeatherSignature(header, m_config, m_clock.Now())) {
        m_log.Info("weather: refused: " + *refusal);
        return Refused(*refusal);
    }
    if (!areaCode || areaCode->empty()) return NoReport("400", "请求缺少城市代码 areaCode。");
    if (m_source == nullptr)
        return NoReport("503", "本地服务没有设置天气来源（weather.forecast_url），暂时查不到天气。");
    // Only WeatherLookupError becomes an answer, with its code and text in the body; other
    // exceptions pass on to the caller.
    try {
        return {200, m_source->Report(*areaCode)};
    } catch (const WeatherLookupError& error) {
        m_log.Warning("weather: no report for " + *areaCode + ": " + error.what());
        return NoReport(error.Code(), error.what());
    }
}

}  // namespace server
