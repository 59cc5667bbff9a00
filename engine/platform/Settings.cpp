/*
 * Builds a read-only set of deployment settings from INI text and environment variables, and
 * answers lookups by "section.key". Load checks and reads the file, then hands its text to
 * FromText, which fills one table from the parser and another from the environment. Lookups go
 * through Find, where a variable beats the file, so Get, Has and DescribeForLog agree on a value.
 * Parsing and naming rules come from settings_text, whose failures become EngineError here.
 */
#include "engine/platform/Settings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/platform/SettingsText.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The stated size must match the entries: with too few, the array ends in empty names, and
// NormaliseKey then throws out of DescribeForLog.
constexpr std::array<std::string_view, 18> kKnownKeys = {
    "services.game_url",
    "services.account_url",
    "services.music_url",
    "services.get_timeout",
    "services.post_timeout",

    "ai.app_id",
    "ai.api_key",
    "ai.api_secret",
    "ai.url",

    "weather.secret_id",
    "weather.secret_key",
    "weather.url",

    "support.email",

    "upload.scrambler_k",
    "upload.scrambler_p",

    "game_server.address",
    "game_server.reply_timeout",

    "tls.ca_file",
};

// Launch options of Platform, not settings, although they share the prefix.
constexpr std::array<std::string_view, 2> kReservedVariables = {"VELKIE_DATA_DIR", "VELKIE_CONFIG"};
constexpr std::string_view kVariablePrefix = "VELKIE_";

std::string NormaliseKey(std::string_view key) {
    std::optional<std::string> name = settings_text::NormaliseKey(key);
    if (!name)
        throw EngineError("a setting is named \"section.key\" (letters, digits, '_', '-'), not \"" +
                          std::string(key) + "\"");
    return std::move(*name);
}

bool IsReservedVariable(std::string_view name) {
    return std::find(kReservedVariables.begin(), kReservedVariables.end(), name) != kReservedVariables.end();
}

// Joins source, line and reason, as in "settings text:3: a key before the first [section]".
[[noreturn]] void Malformed(const std::string& source, std::size_t line, std::string_view reason) {
    throw EngineError(source + ":" + std::to_string(line) + ": " + std::string(reason));
}

}  // namespace

Settings Settings::FromText(std::string_view text, const Environment& environment, std::string source) {
    Settings settings;
    settings.m_source = std::move(source);
    try {
        settings.m_fileValues =
            settings_text::Parse(text, "a section header is [name] with letters, digits, '_' or '-'");
    } catch (const settings_text::ParseError& error) {
        Malformed(settings.m_source, error.Line(), error.Reason());
    }

    for (const auto& [name, value] : environment) {
        // Empty variables are dropped here, so one that is set but empty cannot hide the file's
        // value in Find. The prefix is matched in upper case only.
        if (name.starts_with(kVariablePrefix) && !IsReservedVariable(name) && !value.empty())
            settings.m_environment.emplace(name, value);
    }
    return settings;
}

Settings Settings::Load(const fs::path& file, const Environment& environment, bool mustExist) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Tested before the error code, because status may also report an error for a missing file,
    // and absence is allowed unless mustExist is set.
    if (status.type() == fs::file_type::not_found) {
        if (mustExist) throw EngineError("the settings file " + file.string() + " does not exist");
        return FromText("", environment, file.string() + " (not found)");
    }
    if (error) throw EngineError("cannot read the settings file " + file.string() + ": " + error.message());
    if (!fs::is_regular_file(status))
        throw EngineError("the settings file " + file.string() + " is not a regular file");

    std::ifstream stream(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.is_open() || stream.bad())
        throw EngineError("cannot read the settings file " + file.string());

    Settings settings = FromText(text, environment, file.string());
    // Uses the status taken before reading. Only non-empty secrets from the file count;
    // credentials given through the environment cause no warning.
    const bool othersMayRead =
        (status.permissions() & (fs::perms::group_read | fs::perms::others_read)) != fs::perms::none;
    const bool holdsSecrets =
        std::any_of(settings.m_fileValues.begin(), settings.m_fileValues.end(),
                    [](const auto& entry) { return IsSecret(entry.first) && !entry.second.empty(); });
    if (othersMayRead && holdsSecrets)
        Debug::LogWarning("the settings file " + file.string() +
                          " holds credentials and other users may read it; chmod 600 it");
    return settings;
}

std::span<const std::string_view> Settings::KnownKeys() { return kKnownKeys; }

std::string Settings::EnvironmentName(std::string_view key) {
    return settings_text::EnvironmentName(kVariablePrefix, NormaliseKey(key));
}

bool Settings::IsSecret(std::string_view key) { return settings_text::IsSecret(key); }

Settings::Lookup Settings::Find(std::string_view key) const {
    // Normalising first lets "Services.Game_URL" find "services.game_url", and makes a malformed
    // name throw rather than look unset.
    const std::string name = NormaliseKey(key);
    const std::string variable = EnvironmentName(name);
    // A key such as "data.dir" maps to VELKIE_DATA_DIR, which is a launch option, so only the file
    // can supply its value.
    if (!IsReservedVariable(variable)) {
        if (const auto found = m_environment.find(variable); found != m_environment.end())
            return {found->second, true};
    }
    if (const auto found = m_fileValues.find(name); found != m_fileValues.end())
        return {found->second, false};
    return {};
}

std::string Settings::Get(std::string_view key) const { return Find(key).value; }

bool Settings::Has(std::string_view key) const { return !Find(key).value.empty(); }

std::string Settings::DescribeForLog() const {
    std::vector<std::string> names(kKnownKeys.begin(), kKnownKeys.end());
    // File keys outside the known list follow it in the table's sorted order; the search keeps a
    // known key from appearing twice.
    for (const auto& [name, value] : m_fileValues) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }

    std::ostringstream text;
    text << "deployment settings from " << m_source << ":";
    std::set<std::string> matchedVariables;
    for (const std::string& name : names) {
        const Lookup found = Find(name);
        // Recorded whether or not the setting has a value, so the last loop can pick out variables
        // that match no listed name, such as a misspelt one. That loop prints the variable's name
        // without its value, which could be a secret.
        matchedVariables.insert(EnvironmentName(name));
        text << "\n  " << name << " = ";
        if (found.value.empty()) {
            text << "(not set)";
        } else {
            text << (IsSecret(name) ? std::string("***set***") : found.value)
                 << (found.fromEnvironment ? " [environment]" : " [file]");
        }
        if (std::find(kKnownKeys.begin(), kKnownKeys.end(), name) == kKnownKeys.end())
            text << " (not a setting the app reads)";
    }
    for (const auto& [variable, value] : m_environment) {
        if (!matchedVariables.contains(variable))
            text << "\n  " << variable << " is set but names no setting listed above";
    }
    return text.str();
}

}  // namespace engine
