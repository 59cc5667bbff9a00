#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// A settings file that cannot be read, or a setting whose value cannot be used. The message
/// names the file, line or setting, never a secret value.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Environment variables by name; the process's, or a test's own.
using EnvironmentMap = std::map<std::string, std::string, std::less<>>;
EnvironmentMap ProcessEnvironment();

/// The server's settings, named "section.key" ("database.url"), from INI text:
///     ; comment (or # ...)
///     [database]
///     url = postgresql:///velkie
/// Names are case-insensitive; a value in double quotes keeps its outer spaces. A variable
/// VELKIE_SERVER_<SECTION>_<KEY> (upper case, '.' and '-' as '_') wins over the file:
/// database.url <- VELKIE_SERVER_DATABASE_URL. An empty value counts as not set.
class ServerSettings {
public:
    ServerSettings() = default;

    static ServerSettings FromText(std::string_view text, const EnvironmentMap& environment,
                                   std::string source = "settings text");
    /// Reads a settings file; a missing or unreadable file raises SettingsError.
    static ServerSettings Load(const std::filesystem::path& file, const EnvironmentMap& environment);

    /// "database.url" -> "VELKIE_SERVER_DATABASE_URL".
    static std::string EnvironmentName(std::string_view key);
    /// Names that hold credentials (key, secret, token, password, scrambler).
    static bool IsSecret(std::string_view key);

    /// The value, or "" when not set.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const { return !Get(key).empty(); }
    /// Sets a value as if the file had it (command-line options use this).
    void Set(std::string_view key, std::string value);

    /// A whole number in [lowest, highest]; `fallback` when not set.
    std::int64_t GetInteger(std::string_view key, std::int64_t fallback, std::int64_t lowest,
                            std::int64_t highest) const;

    const std::string& Source() const { return m_source; }

private:
    std::map<std::string, std::string, std::less<>> m_fileValues;
    std::map<std::string, std::string, std::less<>> m_environment;
    std::string m_source;
};

}  // namespace server
