#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The INI-ish settings text and the naming rules shared by the app's deployment settings and
// the companion server's settings. No devices, no logging: the server links it without SDL.
namespace engine::settings_text {

/// "section.key" -> value, names normalised to lower case.
using Table = std::map<std::string, std::string, std::less<>>;

/// A malformed line: its number and what is wrong with it (never its content, which may be a
/// secret). Callers turn it into their own error type with the source's name in front.
class ParseError : public std::runtime_error {
public:
    ParseError(std::size_t line, std::string reason)
        : std::runtime_error(reason), m_line(line), m_reason(std::move(reason)) {}
    std::size_t Line() const { return m_line; }
    const std::string& Reason() const { return m_reason; }

private:
    std::size_t m_line;
    std::string m_reason;
};

/// Parses settings text (an optional UTF-8 BOM, LF or CRLF lines, ';' and '#' comment lines,
/// [section] headers, key = value with optional double quotes). `sectionHeaderRule` is the
/// reason given for a malformed [section] line. Raises ParseError.
Table Parse(std::string_view text, std::string_view sectionHeaderRule);

/// ASCII lower case.
std::string Lower(std::string_view text);

/// "Services.Game_URL" -> "services.game_url"; nullopt for a name that is not "section.key"
/// (the section is everything before the first dot).
std::optional<std::string> NormaliseKey(std::string_view key);

/// A normalised key as a variable name: ("VELKIE_", "services.game_url") -> "VELKIE_SERVICES_GAME_URL".
std::string EnvironmentName(std::string_view prefix, std::string_view normalisedKey);

/// True for names that hold credentials: containing key, secret, token, password or scrambler.
bool IsSecret(std::string_view key);

}  // namespace engine::settings_text
