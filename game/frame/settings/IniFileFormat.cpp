/*
 * Splits INI text into lines, classifies each line, and builds the lines that are written back.
 * Reading goes from SplitLines to ParseLine, which trims before it looks for brackets or '=';
 * these functions return views into the caller's text, so that text must outlive them. HeaderLine
 * and EntryLine are the way back and do not check their input: a caller has to parse the result
 * again to know that it survives the round trip.
 */
#include "game/frame/settings/IniFileFormat.h"

namespace Common::IniFileFormat {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Length of the white-space character that starts at `at`, or 0.
std::size_t WhiteSpaceLengthAt(std::string_view text, std::size_t at) {
    // Plain char may be signed, and then a byte such as 0xC2 would never equal the constants
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    if (left == 0) return 0;
    const unsigned char first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
    if (left >= 2 && first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
    if (left < 3) return 0;
    const unsigned char second = byte(1);
    const unsigned char third = byte(2);
    if (first == 0xE1 && second == 0x9A && third == 0x80) return 3;  // U+1680
    if (first == 0xE2 && second == 0x80 &&
        ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF))
        return 3;                                                    // U+2000-200A, 2028, 2029, 202F
    if (first == 0xE2 && second == 0x81 && third == 0x9F) return 3;  // U+205F
    if (first == 0xE3 && second == 0x80 && third == 0x80) return 3;  // U+3000
    return 0;
}

std::size_t TrailingWhiteSpaceLength(std::string_view text) {
    // A character can only be recognised from its first byte, so each possible start is tried. For
    // text ending in U+3000 (E3 80 80), lengths 1 and 2 start inside the character and fail;
    // length 3 matches. The found length must reach the end exactly: in " x" the blank is 1 long,
    // not 2, so nothing is trimmed.
    for (std::size_t length = 1; length <= 3 && length <= text.size(); ++length) {
        if (WhiteSpaceLengthAt(text, text.size() - length) == length) return length;
    }
    return 0;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (std::size_t length = WhiteSpaceLengthAt(text, 0)) text.remove_prefix(length);
    while (std::size_t length = TrailingWhiteSpaceLength(text)) text.remove_suffix(length);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // "\r\n" is stepped over as one line end, so "a\r\n\r\nb" gives "a", "" and "b". A line
        // end at the very end of the text adds no empty line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

Line ParseLine(std::string_view raw) {
    // The comment test looks at the raw line on purpose: "  # x" is an entry, not a comment.
    if (raw.starts_with('#')) return {};
    const std::string_view line = Trim(raw);
    if (line.empty()) return {};
    // Tested before the search for '=', so "[a=b]" is a header for section "a=b", not an entry.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        return {.kind = Line::Kind::SectionHeader, .section = line.substr(1, line.size() - 2)};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {.kind = Line::Kind::Entry, .key = line};
    // Only the first '=' splits: "k=a=b" gives key "k" and value "a=b", and "k=" gives an empty
    // value, not a null one. Blanks around the '=' stay part of the key and the value.
    return {.kind = Line::Kind::Entry, .key = line.substr(0, equals), .value = line.substr(equals + 1)};
}

std::string HeaderLine(std::string_view section) {
    std::string line;
    line.reserve(section.size() + 4);
    return line.append("[").append(section).append("]\r\n");
}

std::string EntryLine(std::string_view key, const std::optional<std::string>& value) {
    // A '#' in the first column makes a comment; one blank before it keeps the key, and the reader
    // trims the blank.
    std::string line = key.starts_with('#') ? " " : "";
    line.append(key);
    if (value) line.append("=").append(*value);
    return line.append("\r\n");
}

}  // namespace Common::IniFileFormat
