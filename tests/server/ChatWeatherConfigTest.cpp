// The chat endpoint's and the weather gateway's settings: what is refused at start-up.

#include <gtest/gtest.h>

#include "server/config/ServerConfig.h"

namespace {

using server::ServerConfig;
using server::ServerSettings;
using server::SettingsError;

// Feeds settings text through the same parsing the configuration offers and checks which
// combinations are taken and which throw SettingsError. Read puts a minimal [server] section in
// front, so a test supplies only the sections it is about. Nothing is started or connected; the
// addresses and paths are only text here.
ServerConfig Read(const std::string& sections) {
    return ServerConfig::FromSettings(
        ServerSettings::FromText("[server]\ndata_dir = /tmp/x\n" + sections, {}), "1");
}

// The text ends inside [chat], so a line appended to it, such as "listen = off\n", still belongs
// to that section.
const std::string kChat =
    "[chat]\napp_id = 5f3c2a1b\napi_key = 0123456789abcdef0123456789abcdef\napi_secret = s3cret\n";

// Having the credentials is enough to turn the endpoint on, at a loopback address by default;
// "off" disables it despite them, and port 0 is kept as given.
TEST(ChatWeatherConfigTest, TheChatEndpointListensWithAllThreeCredentialsOnly) {
    EXPECT_FALSE(Read("").chat.Enabled());
    const ServerConfig chat = Read(kChat);
    EXPECT_TRUE(chat.chat.Enabled());
    EXPECT_EQ(chat.chat.listen->ToString(), "127.0.0.1:8482");
    EXPECT_EQ(chat.chat.dateTolerance, std::chrono::seconds(300));
    EXPECT_FALSE(Read(kChat + "listen = off\n").chat.Enabled());
    EXPECT_EQ(Read(kChat + "listen = 127.0.0.1:0\n").chat.listen->port, 0);
}

TEST(ChatWeatherConfigTest, SettingsThatCannotWorkAreRefusedAndNameNoSecret) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Every case is complete except for one fault, and `says` names the setting the message has to
    // point to. The forecast cases build up one after another: each adds what the one before
    // lacked and fails on the next requirement.
    const std::vector<Case> cases = {
        {"a chat secret alone", "[chat]\napi_secret = s3cret\n",
         "all of chat.app_id, chat.api_key and chat.api_secret"},
        {"a plain upstream on another computer",
         kChat + "upstream_url = http://models.example.org/v1/chat/completions\n", "chat.upstream_url"},
        {"an upstream that is not http", kChat + "upstream_url = ftp://127.0.0.1/x\n", "chat.upstream_url"},
        {"a weather key alone", "[weather]\nsecret_key = k3y\n", "weather.secret_id and weather.secret_key"},
        {"a forecast without a geocoder", "[weather]\nforecast_url = https://forecast.example.org\n",
         "weather.geocoding_url"},
        {"a forecast without the city table",
         "[weather]\nforecast_url = https://forecast.example.org\ngeocoding_url = https://geo.example.org\n",
         "weather.city_table"},
        {"a plain forecast on another computer",
         "[weather]\nforecast_url = http://forecast.example.org\ngeocoding_url = https://geo.example.org\n"
         "city_table = /tmp/city.json\n",
         "weather.forecast_url"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.text);
            // Reached only when Read did not throw; the failure is noted and the loop goes on to
            // the next case.
            ADD_FAILURE() << c.what << " was taken";
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
            // Both secrets are searched for in every message, whichever case supplied them.
            EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
            EXPECT_EQ(message.find("k3y"), std::string::npos) << message;
        }
    }
    // Loopback http and https upstreams are taken.
    EXPECT_EQ(Read(kChat + "upstream_url = http://127.0.0.1:8080/v1/chat/completions\n").chat.upstreamUrl,
              "http://127.0.0.1:8080/v1/chat/completions");
    // Plain http is accepted for localhost by name as well, while the forecast address on another
    // computer uses https.
    EXPECT_EQ(
        Read("[weather]\nforecast_url = https://forecast.example.org\ngeocoding_url = http://localhost:9\n"
             "city_table = /tmp/city.json\n")
            .weather.geocodingUrl,
        "http://localhost:9");
}

}  // namespace
