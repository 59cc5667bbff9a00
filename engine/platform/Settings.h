#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Environment.h"

namespace engine {

/// The deployment settings: service base URLs, credentials of outside services, the support
/// address and the like, named "section.key" ("services.game_url"). Read-only once built.
///
/// The file is INI text:
///     ; a comment line (or # ...)
///     [services]
///     game_url = https://example.org
/// Names are case-insensitive; a value may be put in double quotes to keep outer spaces;
/// comments stand on their own lines (a ';' or '#' after a value belongs to the value).
/// An environment variable VELKIE_<SECTION>_<KEY> (upper case, '.' and '-' as '_') wins
/// over the file: services.game_url <- VELKIE_SERVICES_GAME_URL. An empty value, in the
/// file or the environment, counts as not set.
///
/// Secret values must never reach a log: DescribeForLog masks them.
class Settings {
public:
    /// No settings at all.
    Settings() = default;

    /// Parses settings text; `source` names it in messages. Raises EngineError naming the
    /// source and the line number of a malformed line (never its content, which may be a secret).
    static Settings FromText(std::string_view text, const Environment& environment,
                             std::string source = "settings text");

    /// Reads a settings file. A missing file gives no file values (the environment still
    /// applies) unless `mustExist`; any other failure to read raises EngineError.
    static Settings Load(const std::filesystem::path& file, const Environment& environment,
                         bool mustExist = false);

    /// The settings the app reads, in the order DescribeForLog lists them.
    static std::span<const std::string_view> KnownKeys();
    /// "services.game_url" -> "VELKIE_SERVICES_GAME_URL".
    static std::string EnvironmentName(std::string_view key);
    /// True for names that hold credentials: containing key, secret, token, password or scrambler.
    static bool IsSecret(std::string_view key);

    /// The value, or "" when not set. Raises EngineError for a name without a section.
    std::string Get(std::string_view key) const;
    /// True when the value is set and not empty.
    bool Has(std::string_view key) const;

    /// One line per known or given setting, with its origin; secrets show as "***set***".
    std::string DescribeForLog() const;

    /// Where the file values came from (a path, or the `source` given to FromText).
    const std::string& Source() const { return m_source; }

private:
    struct Lookup {
        std::string value;
        bool fromEnvironment = false;
    };
    Lookup Find(std::string_view key) const;

    using Table = std::map<std::string, std::string, std::less<>>;
    Table m_fileValues;   ///< by normalised "section.key"
    Table m_environment;  ///< the VELKIE_ variables that may hold settings
    std::string m_source;
};

}  // namespace engine
