// The app's own weather client against the companion server's weather gateway (the real
// velkie-server, a child process), configured as scripts/run.sh configures both: the answer
// without a forecast source, a refused signature, and a report from an Open-Meteo-compatible
// source (a test server on 127.0.0.1) for a city of the shipped city table.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/async/EngineTasks.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "game/weather/WeatherAPI.h"
#include "tests/support/AppChild.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"

namespace {

using Common::Model::Weather::WeatherInfo;

// Sends the app's weather requests to a real gateway process and checks both kinds of outcome: a
// WeatherInfo, which may itself carry a failure code, or the message of a thrown error. The id and
// key here go to the server and into the app's settings, and a test can pass another key to have
// its signature refused. For a full report the gateway in turn asks a small HTTP server in the
// test, which must be running first because its address is part of the gateway's settings.
constexpr const char* kSecretId = "VLKWabcdefghijklmnopqrstuvwxyz0123456789";
constexpr const char* kSecretKey = "Key0123456789abcdefghijklmnopqrstuvwxyzA";

/// velkie-server with its weather gateway, and the forecast source named in `extra`.
class GatewayServer {
public:
    explicit GatewayServer(std::vector<std::string> extra = {})
        : m_process(VELKIE_SERVER_PROGRAM,
                    {"--listen", "127.0.0.1:0", "--tcp-listen", "off", "--data-dir", m_data.Path().string()},
                    m_data / "server.log", WithCredentials(std::move(extra))) {
        const std::string ready = m_process.ReadLine(30).value_or("");
        // Only the http port is needed, so whatever follows it on the line is ignored. An empty or
        // different line throws.
        if (std::sscanf(ready.c_str(), "velkie-server ready: http %d", &m_http) != 1)
            throw std::runtime_error("velkie-server did not start: " + ready);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_http); }

private:
    // Adds the credentials to the caller's own settings, so a server started with no extras still
    // checks signatures but has no forecast source.
    static std::vector<std::string> WithCredentials(std::vector<std::string> extra) {
        extra.push_back(std::string("VELKIE_SERVER_WEATHER_SECRET_ID=") + kSecretId);
        extra.push_back(std::string("VELKIE_SERVER_WEATHER_SECRET_KEY=") + kSecretKey);
        return extra;
    }
    // Must stay ahead of m_process, which is started with this folder's path.
    testing_support::TempDir m_data;
    testing_support::AppChild m_process;
    int m_http = 0;
};

class LocalWeatherGatewayTest : public ::testing::Test {
protected:
    /// The answer, or the failure's message.
    std::variant<WeatherInfo, std::string> Get(const GatewayServer& server, const std::string& key,
                                               const std::string& cityID) {
        const std::string settings = std::string("[weather]\nsecret_id = ") + kSecretId +
                                     "\nsecret_key = " + key + "\nurl = " + server.Url() + "\n";
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(settings, {}));
        engine::testing::Harness harness;
        // Stays empty until the coroutine stores an outcome, which is what the loop below waits
        // for.
        std::optional<std::variant<WeatherInfo, std::string>> result;
        // The lambda captures nothing and takes its inputs as parameters. Parameters are kept in
        // the coroutine's frame, while captures would live in the lambda object, which is gone
        // after this statement although the coroutine may still be suspended.
        engine::StartTask([](std::string id, auto& out) -> engine::Task<void> {
            try {
                out = co_await Common::WeatherAPI::GetWeather(id);
            } catch (const Common::WeatherError& error) {
                out = std::string(error.what());
            }
        }(cityID, result));
        // The limit is 20 seconds of real time, since the reply comes from another process. On
        // timeout the result is a string, so a test expecting a report fails with that text.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!result && std::chrono::steady_clock::now() < deadline) harness.Step();
        return result.value_or(std::string("no answer in time"));
    }

    testing_support::TempDir data;
};

TEST_F(LocalWeatherGatewayTest, WithoutAForecastSourceTheAppGetsAFailureCodeAndAWrongKeyIsRefused) {
    const GatewayServer server;
    const auto answer = Get(server, kSecretKey, "110000");
    // The std::get after << is evaluated only when the assertion fails, which is exactly when the
    // variant holds the string.
    ASSERT_TRUE(std::holds_alternative<WeatherInfo>(answer)) << std::get<std::string>(answer);
    // A missing source is not an error to the client: the reply arrives as a normal WeatherInfo
    // with a code other than "0" and a description naming the setting to fill in.
    EXPECT_NE(std::get<WeatherInfo>(answer).code, "0");
    EXPECT_NE(std::get<WeatherInfo>(answer).desc.find("weather.forecast_url"), std::string::npos);

    const auto refused = Get(server, "WrongKey0123456789abcdefghijklmnopqrstuv", "110000");
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_NE(std::get<std::string>(refused).find("401"), std::string::npos)
        << std::get<std::string>(refused);
}

TEST_F(LocalWeatherGatewayTest, AForecastSourceGivesTheAppACurrentReportInChineseWords) {
    testing_support::LocalHttpServer source;
    // Matches by prefix, so a search for either "北京" or "北京市" finds the place; other names get an
    // empty result list.
    source.server().Get("/v1/search", [](const httplib::Request& request, httplib::Response& response) {
        const bool beijing = request.get_param_value("name").starts_with("北京");
        response.set_content(beijing ? R"({"results":[{"name":"北京","latitude":39.9,"longitude":116.4,
                                           "country_code":"CN"}]})"
                                     : R"({"results":[]})",
                             "application/json");
    });
    // The current code (71) and the daily code (73) differ on purpose of the checks below: a
    // mix-up of the two would swap 小雪 and 中雪.
    source.server().Get("/v1/forecast", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"current":{"time":"2026-01-01T09:00","temperature_2m":-3.4,
            "relative_humidity_2m":30,"weather_code":71,"wind_speed_10m":21.0,"wind_direction_10m":315},
            "daily":{"weather_code":[73],"temperature_2m_max":[0.5],"temperature_2m_min":[-8.2]}})",
                             "application/json");
    });
    const GatewayServer server({"VELKIE_SERVER_WEATHER_FORECAST_URL=" + source.Url(),
                                "VELKIE_SERVER_WEATHER_GEOCODING_URL=" + source.Url(),
                                std::string("VELKIE_SERVER_WEATHER_CITY_TABLE=") + VELKIE_SOURCE_DIR +
                                    "/resources/Config/city.json"});
    const auto answer = Get(server, kSecretKey, "110000");
    ASSERT_TRUE(std::holds_alternative<WeatherInfo>(answer)) << std::get<std::string>(answer);
    const WeatherInfo& weather = std::get<WeatherInfo>(answer);
    EXPECT_EQ(weather.code, "0") << weather.desc;
    EXPECT_EQ(weather.data.now.weather, "小雪");
    // -3.4 becomes "-3" as text, and below, a wind direction of 315 degrees becomes northwest.
    EXPECT_EQ(weather.data.now.temp, "-3");
    EXPECT_EQ(weather.data.now.WD, "西北风");
    EXPECT_EQ(weather.data.day.weather, "中雪");
    // The search result says "北京", so this longer name is not simply that field passed on.
    EXPECT_EQ(weather.data.cityInfo.cityCn, "北京市");
    EXPECT_EQ(weather.data.cityInfo.areaCode, "110000");
}

}  // namespace
