// The weather client against a gateway on 127.0.0.1 over HTTPS: the query, the x-date, the signed
// string and the Authorization value as the gateway sees them, checked by an HMAC computed here
// with OpenSSL itself; the answer's models, case-sensitive keys and missing parts; and failures.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "engine/async/EngineTasks.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "game/weather/WeatherAPI.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPki.h"

namespace Common {
namespace {

using Model::Weather::WeatherInfo;

// The id travels in the Authorization value as plain text, while the key is used only to compute
// the signature and to configure the client.
constexpr const char* kSecretID = "AKIDabcdefghijklmnopqrstuvwxyz0123456789";
constexpr const char* kSecretKey = "k0123456789abcdefghijklmnopqrstuvwxyzABC";

// Base64 of HMAC-SHA1, straight from OpenSSL.
std::string OpenSslSignature(const std::string& key, const std::string& text) {
    // EVP_MAX_MD_SIZE fits the digest of any OpenSSL hash; SHA-1 fills 20 bytes of it, and length
    // receives that number.
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length);
    // EVP_EncodeBlock writes 4 characters for each 3 bytes begun, plus a closing zero: 20 bytes
    // become 28 characters and 29 bytes in all. The returned count leaves the zero out, so the
    // string ends at the last Base64 character.
    unsigned char base64[64] = {};
    const int written = EVP_EncodeBlock(base64, mac, static_cast<int>(length));
    return std::string(reinterpret_cast<char*>(base64), static_cast<std::size_t>(written));
}

// What the handler copied from the latest request. The fields stay empty until a request gets
// through to it, which the last test uses to show that none did.
struct Seen {
    std::string target, authorization, source, date;
};

// Runs an HTTPS gateway whose reply a test sets through status and body, and whose last request it
// reads from seen. The certificate files come from pki, so pki has to stay declared before server:
// members are built in declaration order. A test calls one of the Configure functions first and
// then Get.
class WeatherAPITest : public ::testing::Test {
protected:
    WeatherAPITest()
        : server(std::make_unique<httplib::SSLServer>(pki.certFile().c_str(), pki.keyFile().c_str()),
                 "https") {
        // The handler captures the fixture, not copies of its values, so a test can change status
        // or body between two calls of Get and the next request is answered with the new ones.
        server.server().Get(std::string(WeatherAPI::kPath), [this](const httplib::Request& request,
                                                                   httplib::Response& response) {
            // The target is the path with its query as it was sent, so the order of the parameters
            // and the empty ones remain visible.
            seen = {request.target, request.get_header_value("Authorization"),
                    request.get_header_value("X-Source"), request.get_header_value("X-Date")};
            response.status = status;
            response.set_content(body, "application/json");
        });
    }

    // Replaces the platform's settings. The ca_file entry names the authority of the test
    // certificates, so that the client accepts the local server; the argument becomes the content
    // of the weather section.
    void Configure(const std::string& weather) {
        const std::string text = "[tls]\nca_file = " + pki.caFile().string() + "\n[weather]\n" + weather;
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText(text, {}));
    }
    void ConfigureGateway() {
        Configure(std::string("secret_id = ") + kSecretID + "\nsecret_key = " + kSecretKey +
                  "\nurl = " + server.Url() + "\n");
    }

    /// The answer, or the failure's message.
    std::variant<WeatherInfo, std::string> Get(const std::string& cityID) {
        // A new harness for each call drives the task: the coroutine is started here and then
        // moved on by Step in the loop below.
        engine::testing::Harness harness;
        std::optional<std::variant<WeatherInfo, std::string>> result;
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // keeps its parameters in its own frame, while captures would go away with the temporary
        // lambda at the end of this statement. The id is taken by value for the same reason; out
        // refers to the local result.
        engine::StartTask([](std::string id, auto& out) -> engine::Task<void> {
            try {
                // Only a WeatherError is turned into text, so the string alternative stands for a
                // failure that the client reported itself.
                out = co_await WeatherAPI::GetWeather(id);
            } catch (const WeatherError& error) {
                out = std::string(error.what());
            }
        }(cityID, result));
        // The limit keeps a lost answer from hanging the run: after 10 seconds the caller gets a
        // string, and an assertion that expects a WeatherInfo fails with that text.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!result && std::chrono::steady_clock::now() < deadline) harness.Step();
        return result.value_or(std::string("no answer in time"));
    }

    testing_support::TempDir data;
    testing_support::TestPki pki;
    testing_support::LocalHttpServer server;
    Seen seen;
    int status = 200;
    std::string body = R"({"code":"0","desc":"成功","data":{"now":{"weather":"晴"}}})";
};

TEST_F(WeatherAPITest, TheGatewaySeesTheQueryTheDateAndASignatureOverBoth) {
    ConfigureGateway();
    // Taken before the request, so that the client's date must lie between this moment and the one
    // read after the answer.
    const auto before = std::chrono::system_clock::now();
    const auto result = Get("010100");
    // The streamed get is evaluated only when the assertion fails, and then the variant does hold
    // a string.
    ASSERT_TRUE(std::holds_alternative<WeatherInfo>(result)) << std::get<std::string>(result);
    EXPECT_EQ(std::get<WeatherInfo>(result).data.now.weather, "晴");

    // The area code keeps its leading zero; every other parameter is there, empty, in order.
    EXPECT_EQ(seen.target, std::string(WeatherAPI::kPath) +
                               "?areaCn=&areaCode=010100&ip=&lat=&lng=&need1hour=&need3hour=&needIndex="
                               "&needObserve=&needalarm=");
    EXPECT_EQ(seen.source, "market");
    // The current time in the form checked against fixed dates below.
    const auto now = std::chrono::system_clock::now();
    bool dateIsNow = false;
    // The header has whole seconds, so each second of the interval is tried. With a start at 10.7
    // and an end at 12.1, the loop formats 10, 11 and 12. Without the floor it would format 10.7
    // and 11.7 and miss a date made at 12.0.
    for (auto at = std::chrono::floor<std::chrono::seconds>(before); at <= now; at += std::chrono::seconds(1))
        dateIsNow = dateIsNow || WeatherAPI::XDate(at) == seen.date;
    EXPECT_TRUE(dateIsNow) << seen.date;

    // The same x-date in the header and in the two signed lines.
    const std::string signedText = "x-date: " + seen.date + "\nx-source: market";
    EXPECT_EQ(WeatherAPI::StringToSign(seen.date), signedText);
    // The header list names x-date before x-source, the same order as the signed lines.
    EXPECT_EQ(seen.authorization,
              std::string("hmac id=\"") + kSecretID +
                  "\", algorithm=\"hmac-sha1\", headers=\"x-date x-source\", signature=\"" +
                  OpenSslSignature(kSecretKey, signedText) + "\"");
}

TEST_F(WeatherAPITest, TheDateIsRfc1123InEnglishAndTheSignatureIsHmacSha1InBase64) {
    using std::chrono::seconds;
    using std::chrono::system_clock;
    // Day and hour have one digit here, which shows the padding with a zero: 5 becomes 05 and 9
    // becomes 09.
    EXPECT_EQ(WeatherAPI::XDate(system_clock::time_point(seconds(1709629623))),
              "Tue, 05 Mar 2024 09:07:03 GMT");
    // One second before the year 2000 in UTC; a shift by a local time zone would change the day or
    // the hour.
    EXPECT_EQ(WeatherAPI::XDate(system_clock::time_point(seconds(946684799))),
              "Fri, 31 Dec 1999 23:59:59 GMT");
    // RFC 2202, case 2, and a key and text beyond ASCII (their UTF-8 bytes).
    EXPECT_EQ(WeatherAPI::HMACSHA1Text("what do ya want for nothing?", "Jefe"),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    // The client's function takes the text first and the key second, the helper here the other way
    // round.
    EXPECT_EQ(WeatherAPI::HMACSHA1Text("x-date: 天气\nx-source: market", "钥匙"),
              OpenSslSignature("钥匙", "x-date: 天气\nx-source: market"));
}

TEST_F(WeatherAPITest, AnAnswerReadsCaseSensitiveKeysAndLeavesMissingPartsEmpty) {
    ConfigureGateway();
    // The body mixes the cases: an unknown key, SD beside sd, a number where text is expected, a
    // null, and Weather after weather.
    body = R"({"code":"0","desc":"ok","extra":1,"data":{
        "day":{"weather":"多云","temperature":"21","sunUp":"06:12"},
        "cityInfo":{"areaCode":"0101","cityCn":"北京"},
        "now":{"SD":"45%","sd":"38%","temp":12,"weather":"晴","Weather":"雨","aqi":null}}})";
    const auto result = Get("110000");
    ASSERT_TRUE(std::holds_alternative<WeatherInfo>(result)) << std::get<std::string>(result);
    const WeatherInfo& info = std::get<WeatherInfo>(result);
    EXPECT_EQ(info.code, "0");
    EXPECT_EQ(info.data.day.weather, "多云");
    EXPECT_EQ(info.data.day.sunUp, "06:12");
    EXPECT_EQ(info.data.cityInfo.areaCode, "0101");
    EXPECT_EQ(info.data.now.SD, "45%");
    EXPECT_EQ(info.data.now.sd, "38%");
    // The JSON number 12 is read as the text "12".
    EXPECT_EQ(info.data.now.temp, "12");
    // The later key with a capital W does not overwrite this value.
    EXPECT_EQ(info.data.now.weather, "晴");
    // A null reads like a missing key, as empty text.
    EXPECT_EQ(info.data.now.aqi, "");
    // No night in this answer: it stays empty.
    EXPECT_EQ(info.data.night.weather, "");
    EXPECT_EQ(info.data.night.sunDown, "");
}

TEST_F(WeatherAPITest, FailuresReachTheCallerAndAnotherCodeComesBackUnchanged) {
    ConfigureGateway();
    // There is no data object at all and the code is not "0", yet with HTTP status 200 this counts
    // as an answer; judging the code is left to the caller.
    body = R"({"code":"1","desc":"no upstream"})";
    const auto refusedByService = Get("110000");
    ASSERT_TRUE(std::holds_alternative<WeatherInfo>(refusedByService));
    EXPECT_EQ(std::get<WeatherInfo>(refusedByService).code, "1");
    EXPECT_EQ(std::get<WeatherInfo>(refusedByService).desc, "no upstream");

    struct Case {
        int status;
        std::string body;
        const char* message;
    };
    // The 401 row has a well-formed JSON object as its body, so the refusal comes from the status.
    // The other rows arrive with 200 and fail on the body: no JSON, JSON of the wrong kind, and a
    // list where a nested object belongs.
    const Case cases[] = {
        {401, R"({"message":"HMAC signature does not match"})", "status 401"},
        {200, "<html>busy</html>", "not a JSON object"},
        {200, "[1,2]", "not a JSON object"},
        {200, R"({"data":{"now":[]}})", "\"now\" is not an object"},
    };
    for (const Case& c : cases) {
        status = c.status;
        body = c.body;
        const auto result = Get("110000");
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.body;
        EXPECT_NE(std::get<std::string>(result).find(c.message), std::string::npos)
            << std::get<std::string>(result);
    }
}

TEST_F(WeatherAPITest, WithoutSettingsOrATrustedCertificateNothingIsAnswered) {
    // The authority is set but the weather section is empty, so the failure comes from the absent
    // settings.
    Configure("");
    const auto unconfigured = Get("110000");
    ASSERT_TRUE(std::holds_alternative<std::string>(unconfigured));
    EXPECT_NE(std::get<std::string>(unconfigured).find("not configured"), std::string::npos);

    // The gateway's certificate from an authority the app does not trust.
    const std::string weather = std::string("secret_id = ") + kSecretID + "\nsecret_key = " + kSecretKey +
                                "\nurl = " + server.Url() + "\n";
    // Same settings as ConfigureGateway except for the authority, so only the certificate check
    // can make the difference.
    engine::Platform::Configure(
        {.dataDir = data.Path()},
        engine::Settings::FromText(
            "[tls]\nca_file = " + pki.otherCaFile().string() + "\n[weather]\n" + weather, {}));
    const auto untrusted = Get("110000");
    ASSERT_TRUE(std::holds_alternative<std::string>(untrusted));
    EXPECT_NE(std::get<std::string>(untrusted).find("request failed"), std::string::npos);
    // The TLS handshake fails before any HTTP is sent, so the handler never ran. This covers the
    // unconfigured call above as well.
    EXPECT_TRUE(seen.target.empty());
}

}  // namespace
}  // namespace Common
