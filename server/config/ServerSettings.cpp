#include "server/config/ServerSettings.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace server {
namespace {

constexpr std::string_view kPrefix = "VELKIE_SERVER_";
// Launch options, not settings, although they share the prefix.
constexpr std::string_view kConfigVariable = "VELKIE_SERVER_CONFIG";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsName(std::string_view name, bool allowDots) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [allowDots](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || (allowDots && c == '.');
    });
}

std::string NormaliseKey(std::string_view key) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos || !IsName(key.substr(0, dot), false) ||
        !IsName(key.substr(dot + 1), true))
        throw SettingsError("a setting is named \"section.key\", not \"" + std::string(key) + "\"");
    return Lower(key);
}

[[noreturn]] void Malformed(const std::string& source, std::size_t line, std::string_view reason) {
    throw SettingsError(source + ":" + std::to_string(line) + ": " + std::string(reason));
}

}  // namespace

EnvironmentMap ProcessEnvironment() {
    EnvironmentMap environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string_view::npos)
            environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return environment;
}

ServerSettings ServerSettings::FromText(std::string_view text, const EnvironmentMap& environment,
                                        std::string source) {
    ServerSettings settings;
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
            const std::string_view name = line.size() >= 2 ? Trim(line.substr(1, line.size() - 2)) : "";
            if (line.back() != ']' || !IsName(name, false))
                Malformed(settings.m_source, lineNumber, "a section header is [name]");
            section = Lower(name);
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
        settings.m_fileValues.emplace(std::move(name), std::string(value));
    }
    for (const auto& [name, value] : environment) {
        if (name.starts_with(kPrefix) && name != kConfigVariable && !value.empty())
            settings.m_environment.emplace(name, value);
    }
    return settings;
}

ServerSettings ServerSettings::Load(const std::filesystem::path& file, const EnvironmentMap& environment) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) throw SettingsError("cannot read the settings file " + file.string());
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw SettingsError("cannot read the settings file " + file.string());
    return FromText(text, environment, file.string());
}

std::string ServerSettings::EnvironmentName(std::string_view key) {
    std::string name(kPrefix);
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

bool ServerSettings::IsSecret(std::string_view key) {
    const std::string lower = Lower(key);
    for (std::string_view word : {"key", "secret", "token", "password", "scrambler"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

std::string ServerSettings::Get(std::string_view key) const {
    const std::string name = NormaliseKey(key);
    if (const auto found = m_environment.find(EnvironmentName(name)); found != m_environment.end())
        return found->second;
    if (const auto found = m_fileValues.find(name); found != m_fileValues.end()) return found->second;
    return "";
}

void ServerSettings::Set(std::string_view key, std::string value) {
    const std::string name = NormaliseKey(key);
    m_environment.erase(EnvironmentName(name));
    m_fileValues.insert_or_assign(name, std::move(value));
}

std::int64_t ServerSettings::GetInteger(std::string_view key, std::int64_t fallback, std::int64_t lowest,
                                        std::int64_t highest) const {
    const std::string text = Get(key);
    if (text.empty()) return fallback;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (!whole || value < lowest || value > highest) {
        std::string message = std::string(key) + " must be a whole number from " + std::to_string(lowest) +
                              " to " + std::to_string(highest);
        if (!IsSecret(key)) message += ", not \"" + text + "\"";
        throw SettingsError(message);
    }
    return value;
}

}  // namespace server
