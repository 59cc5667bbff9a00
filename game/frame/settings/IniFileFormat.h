#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common::IniFileFormat {

/// What one line of an INI file says.
struct Line {
    enum class Kind { Skipped, SectionHeader, Entry };
    Kind kind = Kind::Skipped;
    std::string_view section{};               ///< SectionHeader: the text between the brackets.
    std::string_view key{};                   ///< Entry.
    std::optional<std::string_view> value{};  ///< Entry: std::nullopt when the line has no '='.
};

/// The lines of a file's text, without a leading UTF-8 byte-order mark and without their ends
/// ("\n", "\r\n" or "\r").
std::vector<std::string_view> SplitLines(std::string_view text);

/// Reads one line (without its end). The views point into `raw`.
Line ParseLine(std::string_view raw);

/// The line that stores a section header or an entry. A key that starts with '#' is written after
/// one blank, so that it does not read back as a comment.
std::string HeaderLine(std::string_view section);
std::string EntryLine(std::string_view key, const std::optional<std::string>& value);

/// Removes white space at both ends: ASCII blanks and controls \t \n \v \f \r and the Unicode
/// spaces (U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::string_view Trim(std::string_view text);

}  // namespace Common::IniFileFormat
