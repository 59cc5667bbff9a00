#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Utf8.h"

namespace engine {

/// The style a stretch of text asks for; unset parts take the label's own settings.
struct RichStyle {
    std::optional<float> size;   ///< <size=N>, canvas units
    bool bold = false;           ///< <b>
    bool italic = false;         ///< <i> (parsed and hidden; drawn upright)
    std::optional<Color> color;  ///< <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name
    bool operator==(const RichStyle&) const = default;
};

/// One shown character: the tags are gone, only what a reader sees is left.
struct RichChar {
    char32_t codepoint = 0;
    std::uint32_t sourceOffset = 0;  ///< byte offset in the source text
    std::uint16_t style = 0;         ///< index into RichText::styles
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<RichStyle> styles;  ///< styles[0] is the plain style
};

/// Splits text into shown characters and their styles. With `interpretTags` the tags
/// <b>, <i>, <size=N>, <color=…> and their closing forms apply when they are well formed
/// and properly nested; anything else (an unknown tag, an unclosed or stray one, a bad
/// value) is shown as typed. Bytes that are not UTF-8 show as U+FFFD.
RichText ParseRichText(std::string_view source, bool interpretTags = true);

/// The text without the tags that ParseRichText would apply.
std::string StripRichText(std::string_view source);

/// Parses "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", ...).
std::optional<Color> ParseRichTextColor(std::string_view value);

/// Decodes UTF-8 into code points (bad bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
