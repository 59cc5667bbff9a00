// The weather gateway path: its signature check, its answer without an upstream, and the
// adapter to an Open-Meteo-compatible upstream started by the test on 127.0.0.1.

#include <gtest/gtest.h>

#include <thread>

#include "server/weather/OpenMeteoWeather.h"
#include "tests/server/ServerTestSupport.h"
#include "tests/server/SigningForTests.h"

namespace {

using namespace server_testing;
using nlohmann::json;
using namespace std::chrono_literals;

const std::string kSecretId = "VLKW0123456789abcdefghijklmnopqrstuvwxyz";
const std::string kSecretKey = "s3cr3tK3y0123456789abcdefghijklmnopqrstu";
// Only areaCode has a value; the other parameters are present but empty, and the server must treat
// them as not given. The code matches the first city in the table that the upstream test writes.
const std::string kQuery =
    "/release/lundear/"
    "weather1d?areaCode=010100&areaCn=&ip=&lat=&lng=&need1hour=&need3hour=&needIndex=&needObserve=&"
    "needalarm=";

// The callback runs while TestServer is being constructed, so capturing by reference is sound. The
// adjustment comes after the credentials and can override them. An empty std::function must be
// tested first, because calling one throws.
std::unique_ptr<TestServer> WeatherServer(std::function<void(server::WeatherConfig&)> adjust = {}) {
    return std::make_unique<TestServer>([&](server::ServerConfig& config) {
        config.weather.secretId = kSecretId;
        config.weather.secretKey = kSecretKey;
        if (adjust) adjust(config.weather);
    });
}

// Sends the headers exactly as given and signs nothing itself, so a test can pair a date with a
// signature made for another. An empty source leaves X-Source out altogether. The result is false
// when no response arrived, and callers check that before reading it.
httplib::Result SignedGet(TestServer& server, const std::string& date, const std::string& authorization,
                          const std::string& target = kQuery, const std::string& source = "market") {
    httplib::Client client("127.0.0.1", server.HttpPort());
    client.set_read_timeout(20);
    httplib::Headers headers{{"Authorization", authorization}, {"X-Date", date}};
    if (!source.empty()) headers.emplace("X-Source", source);
    return client.Get(target.c_str(), headers);
}

TEST(WeatherGatewayTest, TheSignatureIsCheckedAsAGatewayChecksIt) {
    const auto server = WeatherServer();
    const auto now = server->clock.Now();
    const std::string date = RfcDate(now);
    // The says field is a fragment the refusal message must contain, which ties each 401 to its
    // intended cause. The source has a default, so only the rows about X-Source set it.
    struct Case {
        const char* what;
        std::string date;
        std::string authorization;
        const char* says;
        std::string source = "market";
    };
    // Each row spoils one thing and keeps the rest valid. The ten-minute-old date, for example, is
    // signed correctly over itself, so only its age can refuse it, and the unknown id keeps the
    // prefix and length of the real one. In the last row the signature is correct for the headers
    // it lists, but x-source is not among them.
    const std::vector<Case> cases = {
        {"a signature made with another key", date, WeatherAuthorization(kSecretId, "another-key", date),
         "signature"},
        {"a signature over another date", date,
         WeatherAuthorization(kSecretId, kSecretKey, RfcDate(now - 1s)), "signature"},
        {"a date ten minutes old", RfcDate(now - 10min),
         WeatherAuthorization(kSecretId, kSecretKey, RfcDate(now - 10min)), "X-Date"},
        {"an unknown id", date, WeatherAuthorization("VLKW" + std::string(36, 'x'), kSecretKey, date),
         "unknown id"},
        {"no Authorization", date, "", "Authorization"},
        {"another algorithm", date,
         "hmac id=\"" + kSecretId +
             "\", algorithm=\"hmac-sha256\", headers=\"x-date x-source\", signature=\"x\"",
         "hmac-sha1"},
        {"no X-Source header", date, WeatherAuthorization(kSecretId, kSecretKey, date), "x-source", ""},
        {"another X-Source", date, WeatherAuthorization(kSecretId, kSecretKey, date), "signature", "shop"},
        {"x-source not signed", date,
         "hmac id=\"" + kSecretId + "\", algorithm=\"hmac-sha1\", headers=\"x-date\", signature=\"" +
             HmacBase64(EVP_sha1(), kSecretKey, "x-date: " + date) + "\"",
         "x-source"},
    };
    for (const Case& c : cases) {
        const auto result = SignedGet(*server, c.date, c.authorization, kQuery, c.source);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 401) << c.what;
        // With exceptions turned off, invalid JSON gives a discarded value, which the is_object
        // check below reports under the case's name instead of ending the test with a throw.
        const json body = json::parse(result->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.what;
        EXPECT_NE(body.value("message", "").find(c.says), std::string::npos)
            << c.what << ": " << result->body;
    }
    // After all the refusals above, the signing key must not have reached the log.
    EXPECT_EQ(server->log.Text().find(kSecretKey), std::string::npos);
}

TEST(WeatherGatewayTest, WithoutAnUpstreamAGoodRequestGetsAFailureCodeThatSaysWhy) {
    const auto server = WeatherServer();
    const std::string date = RfcDate(server->clock.Now() + 4min);  // within the tolerance
    const auto result = SignedGet(*server, date, WeatherAuthorization(kSecretId, kSecretKey, date));
    ASSERT_TRUE(result);
    // The signature was accepted, so the HTTP status is 200 and the weather failure is told only
    // by the code and desc in the body. A refused signature gives 401 instead.
    EXPECT_EQ(result->status, 200);
    const json body = json::parse(result->body);
    EXPECT_NE(body["code"], "0");
    EXPECT_NE(body["desc"].get<std::string>().find("weather.forecast_url"), std::string::npos) << body;

    // A server without gateway credentials refuses everything.
    TestServer bare;
    const auto refused = SignedGet(bare, date, WeatherAuthorization(kSecretId, kSecretKey, date));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
}

/// An Open-Meteo-compatible geocoder and forecast on 127.0.0.1.
class FakeOpenMeteo {
public:
    // The routes are set before the listening thread starts. Their handlers run on the server's
    // threads while the test reads the results, which is why the call list has a mutex and the
    // failing flag is atomic.
    FakeOpenMeteo() {
        m_server.Get("/v1/search", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.get_param_value("name");
            Record("search " + name);
            json results = json::array();
            // Only the name without its final 市 is known. A search for 杭州市 finds nothing, so the
            // adapter must try again with the shorter name; 无名市 is found in neither form.
            if (name == "杭州")
                results.push_back(
                    {{"name", "杭州"}, {"latitude", 30.29}, {"longitude", 120.16}, {"country_code", "CN"}});
            response.set_content(json{{"results", results}}.dump(), "application/json");
        });
        m_server.Get("/v1/forecast", [this](const httplib::Request& request, httplib::Response& response) {
            // Recorded before the failing check, so failed forecasts count as calls too.
            Record("forecast " + request.get_param_value("latitude") + " " +
                   request.get_param_value("longitude") + " " + request.get_param_value("current"));
            if (failing) {
                response.status = 500;
                return;
            }
            response.set_content(R"({"current":{"time":"2026-01-01T08:15","temperature_2m":6.6,
                "relative_humidity_2m":81,"weather_code":61,"wind_speed_10m":14.0,"wind_direction_10m":92,
                "surface_pressure":1016.4,"precipitation":0.4},
                "daily":{"time":["2026-01-01"],"weather_code":[63],"temperature_2m_max":[9.4],
                "temperature_2m_min":[3.1],"sunrise":["2026-01-01T06:55"],"sunset":["2026-01-01T17:12"]}})",
                                 "application/json");
        });
        // Binding happens before the thread starts, so the port the system chose is already known
        // when Url() is first used.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server is running, so no request and no stop() can
        // come before the listening loop is up.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~FakeOpenMeteo() {
        // stop() makes the listening call return so that the join can finish. Destroying a thread
        // that is still joinable would end the process.
        m_server.stop();
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // Returns a copy made under the lock, so the caller can read it while handlers go on adding
    // calls.
    std::vector<std::string> Calls() {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    std::atomic<bool> failing{false};

private:
    void Record(std::string call) {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

TEST(WeatherGatewayTest, TheUpstreamAdapterAnswersInTheWeatherFormWithChineseWords) {
    FakeOpenMeteo upstream;
    testing_support::TempDir folder;
    const std::string table = (folder.Path() / "city.json").string();
    // The stream is a temporary, closed at the end of this statement, so the whole table is on
    // disk before the server below is created.
    std::ofstream(table) << R"({"provinces":[{"provinceName":"浙江省","citys":[
        {"cityName":"杭州市","cityType":"地级市","id":"010100"},{"cityName":"无名市","cityType":"地级市","id":"020200"}]}]})";
    // The fake upstream and the folder are declared before the server and so are destroyed after
    // it. Geocoding and forecasts share one address and differ only by path.
    const auto server = WeatherServer([&](server::WeatherConfig& weather) {
        weather.forecastUrl = upstream.Url();
        weather.geocodingUrl = upstream.Url();
        weather.cityTable = table;
    });
    const std::string date = RfcDate(server->clock.Now());
    const std::string authorization = WeatherAuthorization(kSecretId, kSecretKey, date);

    const auto result = SignedGet(*server, date, authorization);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200) << result->body;
    const json body = json::parse(result->body);
    EXPECT_EQ(body["code"], "0");
    const json& now = body["data"]["now"];
    // The current weather comes from code 61 and the day's from the daily code 63, so mixing up
    // the two blocks would show as 小雨 against 中雨.
    EXPECT_EQ(now["weather"], "小雨");
    // Temperatures are rounded to whole degrees, not cut off: 6.6 becomes 7 here, and the daily
    // maximum of 9.4 becomes 9 below.
    EXPECT_EQ(now["temp"], "7");
    EXPECT_EQ(now["SD"], "81%");
    EXPECT_EQ(now["rain"], "0.4");
    EXPECT_EQ(now["qy"], "1016");
    // 92 degrees is named after the nearest compass point, east at 90.
    EXPECT_EQ(now["WD"], "东风");
    EXPECT_EQ(now["WS"], "3级");
    // The upstream's single time value is split in two: the date loses its hyphens and the clock
    // part stays as it is.
    EXPECT_EQ(now["date"], "20260101");
    EXPECT_EQ(now["time"], "08:15");
    EXPECT_EQ(body["data"]["day"]["weather"], "中雨");
    EXPECT_EQ(body["data"]["day"]["temperature"], "9");
    EXPECT_EQ(body["data"]["night"]["sunDown"], "17:12");
    EXPECT_EQ(body["data"]["cityInfo"]["areaCode"], "010100");  // the leading zero kept
    EXPECT_EQ(body["data"]["cityInfo"]["cityCn"], "杭州市");
    EXPECT_EQ(body["data"]["cityInfo"]["provCn"], "浙江省");
    const std::vector<std::string> calls = upstream.Calls();
    // Two searches, the full name and then the short one, and one forecast.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "search 杭州市");
    EXPECT_EQ(calls[1], "search 杭州");
    // Only the start is compared, so the check does not depend on how many decimals the adapter
    // writes.
    EXPECT_TRUE(calls[2].starts_with("forecast 30.29")) << calls[2];

    // The place is remembered: the second query goes to the forecast alone.
    ASSERT_EQ(json::parse(SignedGet(*server, date, authorization)->body)["code"], "0");
    // Three earlier calls plus one forecast; a repeated search would make it five or more.
    EXPECT_EQ(upstream.Calls().size(), 4u);

    struct Case {
        const char* what;
        std::string target;
        const char* code;
    };
    // The second row's city is in the table, but the geocoder returns an empty list for it, so it
    // fails a step later than the first row with the same code.
    const std::vector<Case> failures = {
        {"an area code the table does not have", "/release/lundear/weather1d?areaCode=999999", "404"},
        {"a city the geocoder cannot place", "/release/lundear/weather1d?areaCode=020200", "404"},
        {"no area code", "/release/lundear/weather1d?areaCn=", "400"},
    };
    for (const Case& c : failures) {
        // One authorization serves every target, because the signature covers the date and source
        // headers and not the path. The clock has not moved, so the date stays valid as well.
        const json answer = json::parse(SignedGet(*server, date, authorization, c.target)->body);
        EXPECT_EQ(answer["code"], c.code) << c.what << ": " << answer;
        EXPECT_FALSE(answer["desc"].get<std::string>().empty()) << c.what;
    }
    // The place is already remembered, so this request needs only the forecast, the one route that
    // the flag breaks. The answer's own code is 502, while the upstream's 500 appears in the
    // description.
    upstream.failing = true;
    const json failed = json::parse(SignedGet(*server, date, authorization)->body);
    EXPECT_EQ(failed["code"], "502") << failed;
    EXPECT_NE(failed["desc"].get<std::string>().find("500"), std::string::npos) << failed;
}

TEST(WeatherGatewayTest, WindAndWeatherWords) {
    EXPECT_EQ(server::WeatherWords(0), "晴");
    EXPECT_EQ(server::WeatherWords(95), "雷阵雨");
    // A code without words of its own gets 未知 rather than an error or an empty string.
    EXPECT_EQ(server::WeatherWords(42), "未知");
    EXPECT_EQ(server::WindDirectionWords(0), "北风");
    // Directions wrap around: 359 degrees is nearer to north at 360 than to any other point.
    EXPECT_EQ(server::WindDirectionWords(359), "北风");
    EXPECT_EQ(server::WindDirectionWords(225), "西南风");
    EXPECT_EQ(server::WindForce(0), "0级");
    // The lower bound of a force belongs to it: 5.9 is still force 1, while 6 is already force 2.
    EXPECT_EQ(server::WindForce(5.9), "1级");
    EXPECT_EQ(server::WindForce(6), "2级");
    // The scale stops at 12, however strong the wind.
    EXPECT_EQ(server::WindForce(200), "12级");
}

}  // namespace
