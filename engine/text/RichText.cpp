/*
 * Turns tagged UTF-8 text into shown characters, each with a code point, its source byte offset
 * and an index into a table of distinct styles. Tags take two passes: the first parses a candidate
 * at each '<' and pairs openings with closings on a stack, the second walks the bytes, skipping
 * the paired tags and decoding the rest as text. A tag that fails to parse or pair thus needs no
 * special case, as it is decoded like other characters. Stripping reuses this parse, while plain
 * decoding and encoding bypass it.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// `at` must lie inside the text, and it moves forward by at least one byte, so callers' loops end.
// The lead byte gives the length and the first bits, each following byte six more: C3 A9 starts as
// 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9.
char32_t DecodeOne(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: E4 41 gives U+FFFD, then 'A'.
            ++at;
            return kReplacement;
        }
        value = value << 6 | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest value that needs that many bytes. The overlong C0
    // 80 yields 0, below 0x80, and becomes a single U+FFFD for both bytes.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    at += static_cast<std::size_t>(length);
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return value;
}

// The sizes are compared first because std::equal reads as many characters of b as a has; the
// casts keep bytes above 0x7F from reaching std::tolower as negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    TagKind kind;
    bool closing = false;
    float size = 0;
    Color color;
    std::size_t begin = 0, end = 0;  // bytes [begin, end) of the source
    bool applied = false;
};

std::optional<TagKind> KindNamed(std::string_view name) {
    if (EqualsIgnoringCase(name, "b")) return TagKind::Bold;
    if (EqualsIgnoringCase(name, "i")) return TagKind::Italic;
    if (EqualsIgnoringCase(name, "size")) return TagKind::Size;
    if (EqualsIgnoringCase(name, "color")) return TagKind::Color;
    return std::nullopt;
}

// Expects a '<' at `at`. The tag ends at the first '>', quoted or not, and another '<' before it
// rejects the candidate, so a lone "less than" sign ahead of a real tag fails here and the search
// goes on to the real one.
std::optional<Tag> ParseTagAt(std::string_view source, std::size_t at) {
    const std::size_t close = source.find('>', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inner = source.substr(at + 1, close - at - 1);
    if (inner.empty() || inner.find('<') != std::string_view::npos) return std::nullopt;
    Tag tag{};
    tag.begin = at;
    tag.end = close + 1;
    if (inner.front() == '/') {
        // All that follows the slash must be a name, so a closing tag that carries a value is
        // refused.
        const auto kind = KindNamed(inner.substr(1));
        if (!kind) return std::nullopt;
        tag.kind = *kind;
        tag.closing = true;
        return tag;
    }
    const std::size_t equals = inner.find('=');
    const auto kind = KindNamed(inner.substr(0, equals));
    if (!kind) return std::nullopt;
    tag.kind = *kind;
    const bool hasValue = equals != std::string_view::npos;
    switch (*kind) {
        case TagKind::Bold:
        case TagKind::Italic:
            if (hasValue) return std::nullopt;
            return tag;
        case TagKind::Size: {
            if (!hasValue) return std::nullopt;
            const std::string_view value = Unquote(inner.substr(equals + 1));
            float size = 0;
            const auto result = std::from_chars(value.data(), value.data() + value.size(), size);
            // from_chars stops at the first character it cannot use, so the end pointer is checked
            // to refuse "20px"; !(size > 0) also refuses NaN.
            if (result.ec != std::errc() || result.ptr != value.data() + value.size() || !(size > 0)) {
                return std::nullopt;
            }
            tag.size = size;
            return tag;
        }
        case TagKind::Color: {
            if (!hasValue) return std::nullopt;
            const auto color = ParseRichTextColor(Unquote(inner.substr(equals + 1)));
            if (!color) return std::nullopt;
            tag.color = *color;
            return tag;
        }
    }
    return std::nullopt;
}

// Every well-formed tag of the source, with `applied` set on those that pair up properly.
std::vector<Tag> FindTags(std::string_view source) {
    std::vector<Tag> tags;
    for (std::size_t at = source.find('<'); at != std::string_view::npos; at = source.find('<', at)) {
        if (auto tag = ParseTagAt(source, at)) {
            at = tag->end;
            tags.push_back(*tag);
        } else {
            ++at;
        }
    }
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!tags[i].closing) {
            // A closing tag pairs only with the innermost open one. For open b, open i, close b,
            // close i, the close b meets i and is passed over, then the i tags pair and both b
            // tags stay text. The applied tags are therefore balanced, which the style stack in
            // ParseRichText relies on.
            open.push_back(i);
        } else if (!open.empty() && tags[open.back()].kind == tags[i].kind) {
            tags[open.back()].applied = tags[i].applied = true;
            open.pop_back();
        }
    }
    return tags;
}

// Reuses an equal style, so going back to an outer style gives its old index. Entries are only
// appended, which keeps the indices already stored in characters valid.
std::uint16_t StyleIndex(std::vector<RichStyle>& styles, const RichStyle& style) {
    for (std::size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] == style) return static_cast<std::uint16_t>(i);
    }
    styles.push_back(style);
    return static_cast<std::uint16_t>(styles.size() - 1);
}

}  // namespace

std::optional<Color> ParseRichTextColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1 so that six digits give an opaque colour: #FF8000 becomes 1, 128 / 255
        // (about 0.502), 0, 1.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    struct Named {
        std::string_view name;
        unsigned rgb;
    };
    static constexpr Named kNames[] = {
        {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
        {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
        {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
        {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
        {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
        {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
    };
    for (const Named& named : kNames) {
        if (EqualsIgnoringCase(named.name, value)) {
            return Color{static_cast<float>(named.rgb >> 16 & 0xff) / 255.0f,
                         static_cast<float>(named.rgb >> 8 & 0xff) / 255.0f,
                         static_cast<float>(named.rgb & 0xff) / 255.0f, 1};
        }
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view source, bool interpretTags) {
    RichText result;
    result.styles.push_back({});
    std::vector<Tag> tags;
    if (interpretTags) {
        for (const Tag& tag : FindTags(source)) {
            if (tag.applied) tags.push_back(tag);
        }
    }
    // The bottom entry is the plain style; balanced tags never pop it, so back() has an element to
    // return.
    std::vector<RichStyle> stack{RichStyle{}};
    std::uint16_t current = 0;
    std::size_t nextTag = 0;
    std::size_t at = 0;
    while (at < source.size()) {
        // Equality is enough because `at` cannot jump over a tag's start: '<' is no continuation
        // byte, so DecodeOne stops short of it.
        if (nextTag < tags.size() && tags[nextTag].begin == at) {
            const Tag& tag = tags[nextTag];
            if (tag.closing) {
                stack.pop_back();
            } else {
                // Starts from the enclosing style, so nested tags add up. In a bold "abc" whose
                // "b" is also italic, the characters get styles 1 (bold), 2 (bold italic) and 1
                // again.
                RichStyle style = stack.back();
                switch (tag.kind) {
                    case TagKind::Bold:
                        style.bold = true;
                        break;
                    case TagKind::Italic:
                        style.italic = true;
                        break;
                    case TagKind::Size:
                        style.size = tag.size;
                        break;
                    case TagKind::Color:
                        style.color = tag.color;
                        break;
                }
                stack.push_back(style);
            }
            current = StyleIndex(result.styles, stack.back());
            at = tag.end;
            ++nextTag;
            continue;
        }
        const std::size_t start = at;
        const char32_t codepoint = DecodeOne(source, at);
        result.chars.push_back({codepoint, static_cast<std::uint32_t>(start), current});
    }
    return result;
}

// Goes through code points, so malformed bytes come out as the encoded U+FFFD rather than as they
// were.
std::string StripRichText(std::string_view source) {
    std::string out;
    for (const RichChar& c : ParseRichText(source).chars) AppendUtf8(out, c.codepoint);
    return out;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) out += DecodeOne(text, at);
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

}  // namespace engine
