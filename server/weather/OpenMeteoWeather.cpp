/*
 * Turns an area code into a JSON weather answer with the help of a local city table and two HTTP
 * services. The constructor loads the table once; Report finds the city there, takes its
 * coordinates from m_places or from Locate, then requests the forecast and writes the answer. Both
 * requests go through GetJson, which turns transport, status and parse failures into
 * WeatherLookupError. The main readings of the current weather are required, while missing daily
 * values become empty strings. Threads share m_places, which is touched only under m_mutex.
 */
#include "server/weather/OpenMeteoWeather.h"

#include <curl/curl.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

namespace server {
namespace {

using Json = nlohmann::ordered_json;

struct CurlFree {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// libcurl may call this several times for one body, each time with the next piece; `user` is the
// string set as CURLOPT_WRITEDATA.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    // Taking fewer bytes than offered makes libcurl end the transfer with an error, so a body over
    // 1 MiB becomes GetJson's 502.
    if (body.size() + size * count > (1 << 20)) return 0;
    body.append(data, size * count);
    return size * count;
}

// Escaping needs a libcurl handle, which is why GetJson hands its own to the query callback. A
// failed escape gives an empty string.
std::string Escape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

// GETs `base + path + "?" + query` and reads the body as a JSON object.
nlohmann::json GetJson(const std::string& base, const std::string& path,
                       const std::function<std::string(CURL*)>& query, std::chrono::seconds timeout) {
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl) throw WeatherLookupError("502", "天气来源的请求无法建立。");
    // The path brings its own slash, so a base ending in one would give "//v1/search".
    std::string trimmedBase = base;
    while (trimmedBase.ends_with('/')) trimmedBase.pop_back();
    const std::string url = trimmedBase + path + "?" + query(curl.get());
    std::string body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 302 reaches the status check below and becomes a 502.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    // Reports run on several threads at once, and libcurl's signal-based timeouts do not suit
    // threaded programs.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count() * 1000));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK)
        throw WeatherLookupError("502", std::string("天气来源暂时无法访问：") +
                                            (errorBuffer[0] ? errorBuffer : curl_easy_strerror(result)));
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        throw WeatherLookupError("502", "天气来源回答了 HTTP " + std::to_string(status) + "。");
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // raises the same error as a JSON array would.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (!json.is_object()) throw WeatherLookupError("502", "天气来源的回答不是 JSON。");
    return json;
}

// For fields that must be there: a missing or non-numeric one fails the whole report with a 502.
// Callers with an optional field test contains() first, yet a null in such a field still fails
// here.
double Number(const nlohmann::json& object, const char* name) {
    if (!object.is_object() || !object.contains(name) || !object.at(name).is_number())
        throw WeatherLookupError("502", std::string("天气来源的回答缺少 ") + name + "。");
    return object.at(name).get<double>();
}

// The first element of a daily list.
const nlohmann::json& First(const nlohmann::json& daily, const char* name) {
    // Static, because a reference to it is returned. Being null, it is neither a string nor a
    // number, so callers leave the field blank.
    static const nlohmann::json kNone;
    if (!daily.is_object() || !daily.contains(name) || !daily.at(name).is_array() || daily.at(name).empty())
        return kNone;
    return daily.at(name).at(0);
}

// Halves round away from zero, so 2.5 gives "3" and -2.5 gives "-3"; passing through an integer
// also turns -0.4 into "0" rather than "-0".
std::string Whole(double value) { return std::to_string(static_cast<long>(std::lround(value))); }

// Rain in millimetres keeps its tenths: 0.4 mm is not "0".
std::string Tenths(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "2026-12-26T07:33" -> "07:33".
std::string ClockOf(const nlohmann::json& isoTime) {
    // A missing sunrise or sunset arrives as First's null and gives a blank time.
    if (!isoTime.is_string()) return "";
    const std::string text = isoTime.get<std::string>();
    const std::size_t t = text.find('T');
    return t == std::string::npos ? "" : text.substr(t + 1, 5);
}

std::map<std::string, OpenMeteoWeather::City, std::less<>> ReadCityTable(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open())
        throw std::runtime_error("cannot read the city table " + path + " (weather.city_table)");
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("provinces") || !json.at("provinces").is_array())
        throw std::runtime_error(path + " is not a city table: {\"provinces\": [...]} is expected");
    std::map<std::string, OpenMeteoWeather::City, std::less<>> cities;
    for (const nlohmann::json& province : json.at("provinces")) {
        const std::string provinceName = province.value("provinceName", "");
        if (!province.contains("citys") || !province.at("citys").is_array()) continue;
        for (const nlohmann::json& city : province.at("citys")) {
            // Ids must be JSON strings, as Report looks them up by text; an entry with a numeric
            // id is skipped.
            if (!city.is_object() || !city.contains("id") || !city.at("id").is_string()) continue;
            // When an id occurs twice, the later city replaces the earlier one.
            cities.insert_or_assign(city.at("id").get<std::string>(),
                                    OpenMeteoWeather::City{city.value("cityName", ""), provinceName});
        }
    }
    if (cities.empty()) throw std::runtime_error(path + " lists no city");
    return cities;
}

}  // namespace

// Serves both the current and the daily code. An unknown code gets a word of its own instead of
// failing the report.
std::string WeatherWords(int code) {
    switch (code) {
        case 0:
            return "晴";
        case 1:
            return "晴间多云";
        case 2:
            return "多云";
        case 3:
            return "阴";
        case 45:
        case 48:
            return "雾";
        case 51:
            return "小毛毛雨";
        case 53:
            return "毛毛雨";
        case 55:
            return "大毛毛雨";
        case 56:
        case 57:
            return "冻毛毛雨";
        case 61:
            return "小雨";
        case 63:
            return "中雨";
        case 65:
            return "大雨";
        case 66:
        case 67:
            return "冻雨";
        case 71:
            return "小雪";
        case 73:
            return "中雪";
        case 75:
            return "大雪";
        case 77:
            return "雪粒";
        case 80:
            return "小阵雨";
        case 81:
            return "阵雨";
        case 82:
            return "强阵雨";
        case 85:
            return "小阵雪";
        case 86:
            return "阵雪";
        case 95:
            return "雷阵雨";
        case 96:
        case 99:
            return "雷阵雨伴有冰雹";
        default:
            return "未知";
    }
}

std::string WindDirectionWords(double degrees) {
    static constexpr const char* kNames[] = {"北风", "东北风", "东风", "东南风",
                                             "南风", "西南风", "西风", "西北风"};
    // fmod keeps the sign of its input, so 360 is added to lift negative angles. The extra 22.5
    // centres each 45-degree sector on its direction: 350 becomes 12.5, index 0, north; -90
    // becomes 292.5, index 6, west.
    const double turned = std::fmod(std::fmod(degrees, 360.0) + 360.0 + 22.5, 360.0);
    return kNames[static_cast<int>(turned / 45.0) % 8];
}

std::string WindForce(double speed) {
    // The upper bounds of forces 0 to 11 in km/h.
    static constexpr double kBounds[] = {1, 6, 12, 20, 29, 39, 50, 62, 75, 89, 103, 118};
    // Counts the bounds that the speed has reached, so a speed equal to a bound belongs to the
    // higher force: 12 km/h passes 1, 6 and 12 and gives force 3. The test against 12 comes first
    // because kBounds ends at index 11.
    int force = 0;
    while (force < 12 && speed >= kBounds[force]) ++force;
    return std::to_string(force) + "级";
}

OpenMeteoWeather::OpenMeteoWeather(const WeatherConfig& config, Log& log)
    : m_config(config), m_log(log), m_cities(ReadCityTable(config.cityTable)) {}

// Tries the full name, then the shortened one, and takes the first acceptable result. A failed
// request ends the search at once with GetJson's 502; only finding no match leads on to the next
// name and finally to the 404.
OpenMeteoWeather::Place OpenMeteoWeather::Locate(const City& city) {
    std::vector<std::string> names{city.name};
    // The geocoder knows "杭州" better than "杭州市".
    for (std::string_view suffix : {"市", "地区", "盟"}) {
        // Sizes are UTF-8 bytes, three for each of these characters, so more than one character
        // must remain: "杭州市" (9 bytes) also gives "杭州", while a two-character name ending in "市"
        // (6 bytes) stays whole.
        if (city.name.ends_with(suffix) && city.name.size() > suffix.size() + 3)
            names.push_back(city.name.substr(0, city.name.size() - suffix.size()));
    }
    for (const std::string& name : names) {
        const nlohmann::json found = GetJson(
            m_config.geocodingUrl, "/v1/search",
            [&](CURL* curl) { return "name=" + Escape(curl, name) + "&count=10&language=zh&format=json"; },
            m_config.upstreamTimeout);
        if (!found.contains("results") || !found.at("results").is_array()) continue;
        for (const nlohmann::json& result : found.at("results")) {
            // A result that names another country is passed over; one without a country code is
            // accepted.
            if (result.contains("country_code") && result.at("country_code") != "CN") continue;
            return {Number(result, "latitude"), Number(result, "longitude")};
        }
    }
    throw WeatherLookupError("404", "天气来源找不到“" + city.name + "”在哪里。");
}

std::string OpenMeteoWeather::Report(const std::string& areaCode) {
    const auto city = m_cities.find(areaCode);
    if (city == m_cities.end()) throw WeatherLookupError("404", "不认识这个城市代码：" + areaCode + "。");
    Place place;
    {
        // Only m_places needs the lock; m_cities does not change after construction.
        std::unique_lock lock(m_mutex);
        const auto known = m_places.find(areaCode);
        if (known != m_places.end()) {
            place = known->second;
        } else {
            // The lock is released during the network call so that other reports need not wait for
            // it. Two threads may therefore place the same city at once, and the later one
            // overwrites the entry. If Locate throws, nothing is stored and the next report tries
            // again.
            lock.unlock();
            place = Locate(city->second);
            lock.lock();
            m_places.insert_or_assign(areaCode, place);
        }
    }
    const nlohmann::json forecast = GetJson(
        m_config.forecastUrl, "/v1/forecast",
        [&](CURL*) {
            // Nothing here needs Escape: the coordinates are plain numbers and the time zone's
            // slash is already written as %2F. No units are requested, so the code relies on the
            // service's defaults, Celsius and km/h.
            return "latitude=" + std::to_string(place.latitude) +
                   "&longitude=" + std::to_string(place.longitude) +
                   "&current=temperature_2m,relative_humidity_2m,weather_code,wind_speed_10m,wind_direction_"
                   "10m,"
                   "surface_pressure,precipitation"
                   "&daily=weather_code,temperature_2m_max,temperature_2m_min,sunrise,sunset"
                   "&timezone=Asia%2FShanghai&forecast_days=1";
        },
        m_config.upstreamTimeout);
    // Checked first because at() would raise a JSON exception, which the gateway does not catch as
    // a WeatherLookupError.
    if (!forecast.contains("current")) throw WeatherLookupError("502", "天气来源的回答缺少 current。");
    const nlohmann::json& current = forecast.at("current");
    // A copy that lives until the end of the method, so the references First returns into it stay
    // valid. Without "daily" it is an empty object.
    const nlohmann::json daily = forecast.value("daily", nlohmann::json::object());

    const double temperature = Number(current, "temperature_2m");
    const double windSpeed = Number(current, "wind_speed_10m");
    const double windDirection = Number(current, "wind_direction_10m");
    const int weatherCode = static_cast<int>(Number(current, "weather_code"));
    const std::string time = current.value("time", "");
    // "2026-12-26T07:33" becomes "20261226"; a missing time leaves the date empty.
    std::string date = time.substr(0, 10);
    std::erase(date, '-');
    const std::string humidity =
        current.contains("relative_humidity_2m") ? Whole(Number(current, "relative_humidity_2m")) + "%" : "";

    const City& named = city->second;
    // Numbers are written as strings too. Fahrenheit is computed from the unrounded Celsius value:
    // 20.3 gives "20" and 68.54, hence "69".
    Json now{{"WD", WindDirectionWords(windDirection)},
             {"qy", current.contains("surface_pressure") ? Whole(Number(current, "surface_pressure")) : ""},
             {"SD", humidity},
             {"rain", current.contains("precipitation") ? Tenths(Number(current, "precipitation")) : ""},
             {"sd", humidity},
             {"wse", Whole(windSpeed) + "km/h"},
             {"tempf", Whole(temperature * 9 / 5 + 32)},
             {"date", date},
             {"cityname", named.name},
             {"weathercode", std::to_string(weatherCode)},
             {"WS", WindForce(windSpeed)},
             {"temp", Whole(temperature)},
             {"city", named.name},
             {"weather", WeatherWords(weatherCode)},
             {"time", ClockOf(time)}};
    const nlohmann::json& dailyCode = First(daily, "weather_code");
    const std::string dailyWords = dailyCode.is_number() ? WeatherWords(dailyCode.get<int>()) : "";
    // Unlike Number, this gives an empty string for a missing value, so a gap in the daily
    // forecast does not cost the whole report.
    const auto dailyWhole = [&](const char* name) {
        const nlohmann::json& value = First(daily, name);
        return value.is_number() ? Whole(value.get<double>()) : std::string();
    };
    Json day{{"sunUp", ClockOf(First(daily, "sunrise"))},
             {"temperature", dailyWhole("temperature_2m_max")},
             {"weather", dailyWords}};
    Json night{{"sunDown", ClockOf(First(daily, "sunset"))},
               {"temperature", dailyWhole("temperature_2m_min")},
               {"weather", dailyWords}};
    Json cityInfo{{"areaCn", named.name}, {"nationCn", "中国"},       {"areaId", areaCode},
                  {"areaCode", areaCode}, {"provCn", named.province}, {"cityCn", named.name}};
    Json answer{{"data", {{"day", day}, {"night", night}, {"cityInfo", cityInfo}, {"now", now}}},
                {"desc", "成功"},
                {"code", "0"}};
    m_log.Info("weather: reported " + areaCode);
    // Invalid UTF-8, for instance in a table name, is replaced here; the default handler would
    // throw.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace server
