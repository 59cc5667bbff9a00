/*
 * Checks how settings text, an environment map and later overrides become one ServerConfig, and
 * how bad values are reported. Text and environment are first merged into ServerSettings, single
 * settings can then be replaced, and FromSettings turns the result into typed values or throws
 * SettingsError. Command-line parsing is tested separately and only yields the raw option strings.
 * No server is started here.
 */
#include <gtest/gtest.h>

#include "server/config/CommandLine.h"
#include "server/config/ServerConfig.h"

namespace {

using server::ServerConfig;
using server::ServerSettings;
using server::SettingsError;

// The fixed "9.9.9" is the game version the config falls back to when the text names none.
ServerConfig Read(const std::string& text, const server::EnvironmentMap& environment = {}) {
    return ServerConfig::FromSettings(ServerSettings::FromText(text, environment), "9.9.9");
}

TEST(ServerConfigTest, DefaultsAreTheRealCosts) {
    // The data directory has no default and has to be given; everything else checked below is left
    // unset.
    const ServerConfig config = Read("[server]\ndata_dir = /tmp/x\n");
    // 19 × 1024 is 19456 KiB. These are floors, so a dearer default passes and a cheaper one
    // fails.
    EXPECT_GE(config.passwordCost.memoryKiB, 19u * 1024);
    EXPECT_GE(config.passwordCost.iterations, 2u);
    EXPECT_EQ(config.passwordHashesAtOnce, server::UsableCores());
    EXPECT_EQ(config.tokenLifetime, std::chrono::hours(24 * 30));
    EXPECT_EQ(config.codes.lifetime, std::chrono::minutes(10));
    EXPECT_EQ(config.codes.attempts, 5);
    EXPECT_EQ(config.info.gameVersion, "9.9.9");
    EXPECT_EQ(config.listen.ToString(), "127.0.0.1:8480");
    // An unset constant stays distinct from a constant of 0.
    EXPECT_FALSE(config.scramblerK.has_value());
    EXPECT_TRUE(config.databaseUrl.empty());
}

TEST(ServerConfigTest, TheEnvironmentWinsOverTheFileAndOptionsOverBoth) {
    const std::string file =
        "[server]\ndata_dir = /tmp/file\nlisten = 0.0.0.0:1\n[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n"
        "[info]\ngame_version = \" 2.0 \"\n";
    ServerSettings settings =
        ServerSettings::FromText(file, {{"VELKIE_SERVER_SERVER_LISTEN", "127.0.0.1:2"},
                                        {"VELKIE_SERVER_SERVER_DATA_DIR", "/tmp/env"},
                                        {"VELKIE_SERVER_PASSWORD_HASHES_AT_ONCE", "3"}});
    // Set comes after the merge and replaces what is there, so /tmp/option beats both /tmp/env and
    // /tmp/file.
    settings.Set("server.data_dir", "/tmp/option");
    const ServerConfig config = ServerConfig::FromSettings(settings, "1");
    // Port 2 comes from the environment; the file's port 1 has lost.
    EXPECT_EQ(config.listen.port, 2);
    EXPECT_EQ(config.dataDir, "/tmp/option");
    EXPECT_EQ(config.scramblerK, 0x5A);
    EXPECT_EQ(config.scramblerP, 3u);
    EXPECT_EQ(config.passwordHashesAtOnce, 3);
    // The quotes keep the spaces around 2.0, and the file's value wins over the "1" passed as
    // fallback.
    EXPECT_EQ(config.info.gameVersion, " 2.0 ");
    // The dot becomes an underscore and the name is upper-cased behind the prefix, which is why
    // server.listen has SERVER twice in its variable.
    EXPECT_EQ(ServerSettings::EnvironmentName("database.url"), "VELKIE_SERVER_DATABASE_URL");
}

TEST(ServerConfigTest, BadSettingsNameTheSettingAndHideSecrets) {
    struct Case {
        std::string text;
        std::string mentions;
    };
    // Each text breaks one rule: a missing required value, a port above 65535, a number that
    // doesn't fit a byte (300), one half of a pair without the other, a value outside its range, a
    // wrong URL scheme, or a key before any section. The second string is what the message has to
    // mention so an operator can find the setting.
    for (const Case& bad : std::vector<Case>{
             {"[server]\nlisten = 127.0.0.1:1\n", "--data-dir"},
             {"[server]\ndata_dir = d\nlisten = nowhere\n", "server.listen"},
             {"[server]\ndata_dir = d\nlisten = h:70000\n", "server.listen"},
             {"[server]\ndata_dir = d\n[upload]\nscrambler_k = 300\nscrambler_p = 1\n", "scrambler_k"},
             {"[server]\ndata_dir = d\n[upload]\nscrambler_k = 1\n", "scrambler_p"},
             {"[server]\ndata_dir = d\n[upload]\nscrambler_k = 1\nscrambler_p = 24\n", "scrambler_p"},
             {"[server]\ndata_dir = d\n[password]\nmemory_kib = 4\n", "password.memory_kib"},
             {"[server]\ndata_dir = d\n[password]\nhashes_at_once = 0\n", "password.hashes_at_once"},
             {"[server]\ndata_dir = d\n[tls]\ncertificate = c.pem\n", "tls.private_key"},
             {"[server]\ndata_dir = d\n[smtp]\nurl = http://mail\n", "smtp.url"},
             {"key = value\n", ":1:"},
         }) {
        try {
            Read(bad.text);
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(bad.mentions), std::string::npos) << error.what();
            // Checked for every case, though only the scrambler_k text contains 300: its message
            // may name the setting but not quote the value.
            EXPECT_EQ(std::string(error.what()).find("300"), std::string::npos) << "a secret value shown";
        }
    }
}

TEST(ServerConfigTest, CommandLineOptions) {
    const auto line = server::CommandLine::Parse(
        {"--listen", "127.0.0.1:0", "--data-dir", "d", "--tcp-listen", "off", "--config", "c.ini"});
    EXPECT_EQ(line.listen, "127.0.0.1:0");
    EXPECT_EQ(line.dataDir, "d");
    // Parse passes "off" on as plain text without giving it a meaning.
    EXPECT_EQ(line.tcpListen, "off");
    EXPECT_EQ(line.configFile, "c.ini");
    // An option that needs a value but stands last is refused, just like an unknown one.
    EXPECT_THROW(server::CommandLine::Parse({"--listen"}), server::UsageError);
    EXPECT_THROW(server::CommandLine::Parse({"--bogus"}), server::UsageError);
    // The brackets separate the colons of an IPv6 address from the one before the port, and they
    // are not part of the host.
    EXPECT_EQ(server::Endpoint::Parse("[::1]:80", "x").host, "::1");
}

}  // namespace
