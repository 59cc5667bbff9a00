/*
 * Converts between UTF-8 bytes and code points, one character per call, with the caller holding
 * the position or the output string. Decoding reports malformed input as U+FFFD and still
 * advances, so a loop over the text ends.
 */
#include "engine/text/Utf8.h"

namespace engine {

char32_t NextCodepoint(std::string_view utf8, std::size_t& at) {
    constexpr char32_t kReplacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    // Consumed before any check; `at` must be inside the text.
    const unsigned char lead = byte(at++);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        value = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < length; ++i) {
        // The offending byte is left for the next call, but continuation bytes already read stay
        // consumed: E4 B8 41 gives one U+FFFD, then 'A'.
        if (at >= utf8.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
        value = value << 6 | (byte(at++) & 0x3F);
    }
    // Indexed by the number of continuation bytes, not by the whole length.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return value;
}

// Each continuation byte carries six bits: U+4E2D becomes E4 B8 AD.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace engine
