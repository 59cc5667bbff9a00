/*
 * Merges a settings file with environment variables and answers lookups by "section.key". Load
 * reads the file and FromText parses it and picks out the server's own variables; the two sources
 * stay in separate maps so that Get can try the environment first. Every key is normalised before
 * a lookup or a change, so different spellings of a key that normalise alike reach the same entry.
 * Bad input raises SettingsError.
 */
#include "server/config/ServerSettings.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/platform/SettingsText.h"

namespace server {
namespace {

constexpr std::string_view kPrefix = "VELKIE_SERVER_";
// Launch options, not settings, although they share the prefix.
constexpr std::string_view kConfigVariable = "VELKIE_SERVER_CONFIG";

std::string NormaliseKey(std::string_view key) {
    std::optional<std::string> name = engine::settings_text::NormaliseKey(key);
    if (!name) throw SettingsError("a setting is named \"section.key\", not \"" + std::string(key) + "\"");
    return std::move(*name);
}

// Gives messages in the form "server.ini:12: reason". It never returns, so FromText cannot go on
// with an unparsed file.
[[noreturn]] void Malformed(const std::string& source, std::size_t line, std::string_view reason) {
    throw SettingsError(source + ":" + std::to_string(line) + ": " + std::string(reason));
}

}  // namespace

EnvironmentMap ProcessEnvironment() {
    EnvironmentMap environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::size_t equals = text.find('=');
        // Splits at the first equals sign, so a value may contain more of them. An entry without
        // one is skipped.
        if (equals != std::string_view::npos)
            environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
    return environment;
}

ServerSettings ServerSettings::FromText(std::string_view text, const EnvironmentMap& environment,
                                        std::string source) {
    ServerSettings settings;
    // Set before parsing, because the error handler below needs the source's name.
    settings.m_source = std::move(source);
    try {
        settings.m_fileValues = engine::settings_text::Parse(text, "a section header is [name]");
    } catch (const engine::settings_text::ParseError& error) {
        Malformed(settings.m_source, error.Line(), error.Reason());
    }
    for (const auto& [name, value] : environment) {
        // An empty variable counts as not set, so it cannot blank out a value from the file.
        if (name.starts_with(kPrefix) && name != kConfigVariable && !value.empty())
            settings.m_environment.emplace(name, value);
    }
    return settings;
}

ServerSettings ServerSettings::Load(const std::filesystem::path& file, const EnvironmentMap& environment) {
    // Binary mode hands the bytes to the parser unchanged.
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) throw SettingsError("cannot read the settings file " + file.string());
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw SettingsError("cannot read the settings file " + file.string());
    return FromText(text, environment, file.string());
}

// The prefix comes before the section, so "tls.certificate" is looked up as
// VELKIE_SERVER_TLS_CERTIFICATE.
std::string ServerSettings::EnvironmentName(std::string_view key) {
    return engine::settings_text::EnvironmentName(kPrefix, NormaliseKey(key));
}

bool ServerSettings::IsSecret(std::string_view key) { return engine::settings_text::IsSecret(key); }

// A missing setting and an empty one both give "", so callers of Get cannot tell them apart.
std::string ServerSettings::Get(std::string_view key) const {
    const std::string name = NormaliseKey(key);
    if (const auto found = m_environment.find(EnvironmentName(name)); found != m_environment.end())
        return found->second;
    if (const auto found = m_fileValues.find(name); found != m_fileValues.end()) return found->second;
    return "";
}

void ServerSettings::Set(std::string_view key, std::string value) {
    const std::string name = NormaliseKey(key);
    // Without this the variable would still win in Get and hide the new value.
    m_environment.erase(EnvironmentName(name));
    m_fileValues.insert_or_assign(name, std::move(value));
}

// An unset or empty setting gives the fallback, which is not checked against the range.
std::int64_t ServerSettings::GetInteger(std::string_view key, std::int64_t fallback, std::int64_t lowest,
                                        std::int64_t highest) const {
    const std::string text = Get(key);
    if (text.empty()) return fallback;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "15m" parses as 15 but stops before the end and is refused.
    const bool whole = error == std::errc() && end == text.data() + text.size();
    if (!whole || value < lowest || value > highest) {
        std::string message = std::string(key) + " must be a whole number from " + std::to_string(lowest) +
                              " to " + std::to_string(highest);
        // The value of a secret setting is kept out of the message, which may end up in a log.
        if (!IsSecret(key)) message += ", not \"" + text + "\"";
        throw SettingsError(message);
    }
    return value;
}

}  // namespace server
