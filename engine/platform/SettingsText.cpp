/*
 * Parses INI text into a map keyed by lower-case "section.key", and holds the rules that turn a
 * key into a variable name or mark it as secret. Parse walks the text line by line, carrying the
 * current section from header to header, and throws ParseError at the first bad line, so callers
 * get a whole table or none. The functions keep no state between calls.
 */
#include "engine/platform/SettingsText.h"

#include <algorithm>

namespace engine::settings_text {
namespace {

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts ASCII only, whatever the locale. Sections forbid dots while keys allow them, so the
// first dot of a joined name ends the section: b.c under [a] becomes "a.b.c".
bool IsName(std::string_view name, bool allowDots) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [allowDots](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || (allowDots && c == '.');
    });
}

}  // namespace

Table Parse(std::string_view text, std::string_view sectionHeaderRule) {
    Table values;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::string section;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // On a last line without a newline, end is npos: substr takes the rest, and the next step
        // empties the text, which ends the loop.
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);

        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // The size test keeps size() - 2 from wrapping round on a lone "[", whose empty name
            // is then rejected.
            const std::string_view name = line.size() >= 2 ? Trim(line.substr(1, line.size() - 2)) : "";
            if (line.back() != ']' || !IsName(name, false))
                throw ParseError(lineNumber, std::string(sectionHeaderRule));
            section = Lower(name);
            continue;
        }

        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            throw ParseError(lineNumber, "expected \"key = value\", \"[section]\" or a comment");
        const std::string_view key = Trim(line.substr(0, equals));
        if (!IsName(key, true)) throw ParseError(lineNumber, "a key is letters, digits, '_', '-' or '.'");
        if (section.empty()) throw ParseError(lineNumber, "a key before the first [section]");

        std::string_view value = Trim(line.substr(equals + 1));
        if (value.starts_with('"')) {
            if (value.size() < 2 || !value.ends_with('"'))
                throw ParseError(lineNumber, "a quoted value without its closing quote");
            value = value.substr(1, value.size() - 2);
        }

        std::string name = section + "." + Lower(key);
        // A section may be reopened, so duplicates are sought across the whole text, after
        // lowering case; an empty first value counts too.
        if (values.contains(name)) throw ParseError(lineNumber, "a second value for " + name);
        values.emplace(std::move(name), value);
    }
    return values;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::optional<std::string> NormaliseKey(std::string_view key) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos || !IsName(key.substr(0, dot), false) ||
        !IsName(key.substr(dot + 1), true))
        return std::nullopt;
    return Lower(key);
}

std::string EnvironmentName(std::string_view prefix, std::string_view normalisedKey) {
    std::string name(prefix);
    for (char c : normalisedKey) {
        // Both characters become '_', so "a.b-c" and "a.b_c" share one variable name.
        if (c == '.' || c == '-')
            name += '_';
        else if (c >= 'a' && c <= 'z')
            name += static_cast<char>(c - 'a' + 'A');
        else
            name += c;
    }
    return name;
}

bool IsSecret(std::string_view key) {
    const std::string lower = Lower(key);
    // Matches anywhere in the name, section included, so "weather.secret_id" counts as secret.
    for (std::string_view word : {"key", "secret", "token", "password", "scrambler"}) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine::settings_text
