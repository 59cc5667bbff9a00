#include "engine/platform/Settings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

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

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsName(std::string_view name, bool allowDots) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [allowDots](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || (allowDots && c == '.');
    });
}

// "Services.Game_URL" -> "services.game_url"; the section is everything before the first dot.
std::string NormaliseKey(std::string_view key) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos || !IsName(key.substr(0, dot), false) ||
        !IsName(key.substr(dot + 1), true))
        throw EngineError("a setting is named \"section.key\" (letters, digits, '_', '-'), not \"" +
                          std::string(key) + "\"");
    return Lower(key);
}

bool IsReservedVariable(std::string_view name) {
    return std::find(kReservedVariables.begin(), kReservedVariables.end(), name) != kReservedVariables.end();
}

[[noreturn]] void Malformed(const std::string& source, std::size_t line, std::string_view reason) {
    throw EngineError(source + ":" + std::to_string(line) + ": " + std::string(reason));
}

}  // namespace

Settings Settings::FromText(std::string_view text, const Environment& environment, std::string source) {
    Settings settings;
    settings.m_source = std::move(source);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::string section;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']' || !IsName(Trim(line.substr(1, line.size() - 2)), false))
                Malformed(settings.m_source, lineNumber,
                          "a section header is [name] with letters, digits, '_' or '-'");
            section = Lower(Trim(line.substr(1, line.size() - 2)));
            continue;
        }

        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            Malformed(settings.m_source, lineNumber, "expected \"key = value\", \"[section]\" or a comment");
        const std::string_view key = Trim(line.substr(0, equals));
        if (!IsName(key, true))
            Malformed(settings.m_source, lineNumber, "a key is letters, digits, '_', '-' or '.'");
        if (section.empty()) Malformed(settings.m_source, lineNumber, "a key before the first [section]");

        std::string_view value = Trim(line.substr(equals + 1));
        if (value.starts_with('"')) {
            if (value.size() < 2 || !value.ends_with('"'))
                Malformed(settings.m_source, lineNumber, "a quoted value without its closing quote");
            value = value.substr(1, value.size() - 2);
        }

        std::string name = section + "." + Lower(key);
        if (settings.m_fileValues.contains(name))
            Malformed(settings.m_source, lineNumber, "a second value for " + name);
        settings.m_fileValues.emplace(std::move(name), value);
    }

    for (const auto& [name, value] : environment) {
        if (name.starts_with(kVariablePrefix) && !IsReservedVariable(name) && !value.empty())
            settings.m_environment.emplace(name, value);
    }
    return settings;
}

Settings Settings::Load(const fs::path& file, const Environment& environment, bool mustExist) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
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
    std::string name(kVariablePrefix);
    for (char c : NormaliseKey(key)) {
        if (c == '.' || c == '-')
            name += '_';
        else if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else
            name += c;
    }
    return name;
}

bool Settings::IsSecret(std::string_view key) {
    const std::string lower = Lower(key);
    for (std::string_view word : {"key", "secret", "token", "password", "scrambler"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

Settings::Lookup Settings::Find(std::string_view key) const {
    const std::string name = NormaliseKey(key);
    const std::string variable = EnvironmentName(name);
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
    for (const auto& [name, value] : m_fileValues) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }

    std::ostringstream text;
    text << "deployment settings from " << m_source << ":";
    std::set<std::string> matchedVariables;
    for (const std::string& name : names) {
        const Lookup found = Find(name);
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
