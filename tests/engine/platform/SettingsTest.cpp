/*
 * Checks how settings are read from INI text, overridden by environment variables, looked up and
 * described for the log. FromText does the parsing on a string, and the Load tests cover what a
 * real file adds: missing files, file names in errors and permissions. Keys have the form
 * "section.name", and the known keys decide what the log description lists and what it reports as
 * unknown. Secret values must stay out of that description, and parse errors must not quote the
 * line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/platform/Settings.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using TemporaryFolder = testing_support::TempDir;

// Mixes the forms the parser must accept: a byte order mark, both kinds of line ending, comments,
// padded keys, an empty value, and a section that is opened twice.
constexpr std::string_view kSample =
    "\xEF\xBB\xBF; deployment of the test\r\n"
    "[services]\r\n"
    "game_url = https://game.test/api\r\n"
    "  Account_URL\t=   https://account.test  \r\n"
    "\n"
    "# the chat service\n"
    "[AI]\n"
    "api_key = abc=def#not-a-comment;\n"
    "app_id = \"  spaced  \"\n"
    "url =\n"
    "[services]\n"
    "music_url = https://music.test\n";

TEST(Settings, ReadsSectionsKeysAndValuesFromText) {
    const Settings settings = Settings::FromText(kSample, {});
    EXPECT_EQ(settings.Get("services.game_url"), "https://game.test/api");
    EXPECT_EQ(settings.Get("services.account_url"), "https://account.test");
    // Case is ignored in the file and in the lookup alike.
    EXPECT_EQ(settings.Get("Services.Account_Url"), "https://account.test");
    // Only the first "=" separates key and value. A "#" or ";" inside the value is kept and starts
    // no comment.
    EXPECT_EQ(settings.Get("ai.api_key"), "abc=def#not-a-comment;");
    // Quotes protect the outer spaces and are removed themselves.
    EXPECT_EQ(settings.Get("ai.app_id"), "  spaced  ");
    // The second [services] block adds to the first and doesn't replace it.
    EXPECT_EQ(settings.Get("services.music_url"), "https://music.test");

    EXPECT_TRUE(settings.Has("services.game_url"));
    EXPECT_FALSE(settings.Has("ai.url"));  // present but empty
    EXPECT_EQ(settings.Get("ai.url"), "");
    EXPECT_FALSE(settings.Has("weather.url"));
    EXPECT_EQ(settings.Get("weather.url"), "");
}

TEST(Settings, TakesEnvironmentVariablesOverTheFile) {
    // The last entry lacks the VELKIE_ prefix and must be ignored.
    const Environment environment{
        {"VELKIE_SERVICES_GAME_URL", "https://override.test"},
        {"VELKIE_GAME_SERVER_ADDRESS", "10.0.0.1:9000"},
        {"VELKIE_SERVICES_ACCOUNT_URL", ""},  // empty: the file's value stands
        {"VELKIE_DATA_DIR", "/data"},         // a launch option, never a setting
        {"SERVICES_MUSIC_URL", "https://wrong.test"},
    };
    const Settings settings = Settings::FromText(kSample, environment);
    EXPECT_EQ(settings.Get("services.game_url"), "https://override.test");
    // Underscores stand both for the dot and for themselves, so the name alone can't tell
    // game_server.address from game.server_address.
    EXPECT_EQ(settings.Get("game_server.address"), "10.0.0.1:9000");
    EXPECT_EQ(settings.Get("services.account_url"), "https://account.test");
    EXPECT_EQ(settings.Get("services.music_url"), "https://music.test");
    EXPECT_FALSE(settings.Has("data.dir"));
}

TEST(Settings, NamesTheEnvironmentVariableOfEachSetting) {
    // Letters become capitals, and dots and hyphens become underscores, so different keys can
    // share one variable name.
    const std::pair<const char*, const char*> cases[] = {
        {"services.game_url", "VELKIE_SERVICES_GAME_URL"},
        {"game_server.address", "VELKIE_GAME_SERVER_ADDRESS"},
        {"My-Section.some.key", "VELKIE_MY_SECTION_SOME_KEY"},
    };
    for (const auto& [key, variable] : cases) EXPECT_EQ(Settings::EnvironmentName(key), variable);
    for (const char* bad : {"nodot", ".key", "section.", "bad section.key", "section.k=y"})
        EXPECT_THROW(Settings::EnvironmentName(bad), EngineError) << bad;
    // The form of the key is checked even when there are no settings, so a mistyped key raises an
    // error and doesn't pass as unset.
    EXPECT_THROW(Settings().Get("nodot"), EngineError);
}

// The text to parse and how the error message must begin, as "source:line:".
struct MalformedCase {
    const char* text;
    const char* location;
};

TEST(Settings, RejectsMalformedLinesNamingSourceAndLineButNotTheContent) {
    const MalformedCase cases[] = {
        {"[ai]\napi_key hunter2", "deploy.ini:2:"},
        {"api_key = hunter2", "deploy.ini:1:"},
        {"[ai]\n[bad section]\n", "deploy.ini:2:"},
        {"[ai\napi_key = hunter2", "deploy.ini:1:"},
        {"[]\n", "deploy.ini:1:"},
        {"[ai]\n\n\"api key\" = hunter2", "deploy.ini:3:"},
        {"[ai]\napi_key = \"hunter2", "deploy.ini:2:"},
        {"[ai]\napi_key = hunter2\nAPI_KEY = hunter2", "deploy.ini:3:"},
        {"[ai]\n= hunter2", "deploy.ini:2:"},
    };
    for (const MalformedCase& test : cases) {
        // The message itself has to be examined, which EXPECT_THROW alone would not allow.
        try {
            Settings::FromText(test.text, {}, "deploy.ini");
            ADD_FAILURE() << "accepted: " << test.text;
        } catch (const EngineError& error) {
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with(test.location)) << message;
            // "hunter2" plays the part of a credential. Messages may end up in logs, so they give
            // the place and not the text.
            EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
        }
    }
}

TEST(Settings, KnowsWhichSettingsAreSecret) {
    // Written out by hand, so a new secret setting must be added here as well.
    const std::vector<std::string_view> secrets = {"ai.api_key",         "ai.api_secret",
                                                   "weather.secret_id",  "weather.secret_key",
                                                   "upload.scrambler_k", "upload.scrambler_p"};
    for (std::string_view key : Settings::KnownKeys()) {
        const bool secret = std::find(secrets.begin(), secrets.end(), key) != secrets.end();
        // Works in both directions: a secret that isn't marked fails, and so does an ordinary
        // setting that is.
        EXPECT_EQ(Settings::IsSecret(key), secret) << key;
    }
    // These keys aren't on the list above, yet their names mark them as secret, whatever the case.
    EXPECT_TRUE(Settings::IsSecret("account.Token"));
    EXPECT_TRUE(Settings::IsSecret("db.PASSWORD"));
    // Adding or removing a known setting means changing this number.
    EXPECT_EQ(Settings::KnownKeys().size(), 18u);
}

TEST(Settings, DescribesEverySettingWithSecretsMasked) {
    // VELKIE_WEATHR_URL is misspelt on purpose. It must be reported by name, without its value.
    const Environment environment{{"VELKIE_WEATHER_SECRET_KEY", "envsecret42"},
                                  {"VELKIE_WEATHER_URL", "https://weather.test"},
                                  {"VELKIE_WEATHR_URL", "typo"}};
    const std::string text =
        "[ai]\napi_key = filesecret17\napi_secret = filesecret18\napp_id = 1234abcd\n"
        "[upload]\nscrambler_k = 91\n[extra]\nnote = hello\n";
    const std::string description = Settings::FromText(text, environment, "deploy.ini").DescribeForLog();

    for (std::string_view key : Settings::KnownKeys())
        EXPECT_NE(description.find(std::string(key) + " = "), std::string::npos) << key;
    // The short value is searched for with its "= ", since the digits 91 alone might appear
    // elsewhere in the text.
    for (const char* secret : {"filesecret17", "filesecret18", "envsecret42", "= 91"})
        EXPECT_EQ(description.find(secret), std::string::npos) << secret;
    EXPECT_NE(description.find("deploy.ini"), std::string::npos);
    EXPECT_NE(description.find("ai.api_key = ***set*** [file]"), std::string::npos);
    EXPECT_NE(description.find("weather.secret_key = ***set*** [environment]"), std::string::npos);
    EXPECT_NE(description.find("upload.scrambler_k = ***set***"), std::string::npos);
    EXPECT_NE(description.find("weather.url = https://weather.test [environment]"), std::string::npos);
    EXPECT_NE(description.find("ai.app_id = 1234abcd [file]"), std::string::npos);
    EXPECT_NE(description.find("ai.url = (not set)"), std::string::npos);
    // A key the app doesn't know is still listed with its value, and marked so that a typing
    // mistake stands out.
    EXPECT_NE(description.find("extra.note = hello [file] (not a setting the app reads)"), std::string::npos);
    EXPECT_NE(description.find("VELKIE_WEATHR_URL is set but names no setting"), std::string::npos);
    EXPECT_EQ(description.find("typo"), std::string::npos);
}

TEST(SettingsLoad, TreatsAMissingFileAsEmptyUnlessItWasNamed) {
    TemporaryFolder folder;
    const fs::path missing = folder.Path() / "absent/settings.ini";
    // Even without a file, the environment is still applied.
    const Settings settings = Settings::Load(missing, {{"VELKIE_AI_URL", "https://chat.test/v1.1/chat"}});
    EXPECT_FALSE(settings.Has("services.game_url"));
    EXPECT_EQ(settings.Get("ai.url"), "https://chat.test/v1.1/chat");
    // The last argument says that the user named the file, which turns its absence into an error.
    EXPECT_THROW(Settings::Load(missing, {}, true), EngineError);
    EXPECT_THROW(Settings::Load(folder.Path(), {}), EngineError);  // a folder, not a file
}

TEST(SettingsLoad, ReadsAFileAndNamesItInErrors) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "settings.ini";
    std::ofstream(file) << "[support]\nemail = help@velkie.test\n";
    EXPECT_EQ(Settings::Load(file, {}).Get("support.email"), "help@velkie.test");

    std::ofstream(file) << "[support]\nemail = help@velkie.test\nbroken line\n";
    try {
        Settings::Load(file, {});
        ADD_FAILURE() << "a malformed file was accepted";
    } catch (const EngineError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with(file.string() + ":3:")) << error.what();
    }
}

TEST(SettingsLoad, WarnsWhenOthersMayReadCredentials) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "settings.ini";
    std::ofstream(file) << "[ai]\napi_key = topsecret\n";
    LogCapture log;
    Debug::SetEcho(false);

    // Mode 0604: users outside the group can read the file with the key in it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    Settings::Load(file, {});
    EXPECT_TRUE(log.Contains("chmod 600", LogLevel::Warning));

    // Drops the first warning, so the check after the second load sees only what that load logged.
    log.Clear();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    Settings::Load(file, {});
    EXPECT_TRUE(log.Entries().empty());
    Debug::SetEcho(true);
    for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.message.find("topsecret"), std::string::npos);
}

TEST(SettingsExampleFile, ListsEveryKnownSettingEmpty) {
    // VELKIE_SOURCE_DIR has to be defined by the build. The test reads the example in the source
    // tree, not a copy.
    const fs::path example = fs::path(VELKIE_SOURCE_DIR) / "config/settings.example.ini";
    ASSERT_TRUE(fs::exists(example)) << example;
    const Settings settings = Settings::Load(example, {}, true);
    const std::string description = settings.DescribeForLog();
    for (std::string_view key : Settings::KnownKeys()) {
        // The example must give no known setting a value.
        EXPECT_NE(description.find(std::string(key) + " = (not set)"), std::string::npos) << key;
    }
    // Catches an example entry that is misspelt or that the app no longer knows.
    EXPECT_EQ(description.find("not a setting the app reads"), std::string::npos) << description;
}

}  // namespace
}  // namespace engine
