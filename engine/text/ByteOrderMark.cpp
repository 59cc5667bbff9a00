/*
 * Converts a file's bytes to UTF-8: the leading mark picks a decoder and is cut off, then that
 * decoder walks the rest and appends one code point at a time. The UTF-16 and UTF-32 decoders read
 * through Unit, which hides the byte order, and replace values that are not code points. UTF-8
 * input is decoded and encoded again rather than copied, so malformed sequences do not pass
 * through.
 */
#include "engine/text/ByteOrderMark.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The caller must ensure that size bytes remain from at. The bytes 34 12 read as little endian
// give 0x1234.
std::uint32_t Unit(std::string_view bytes, std::size_t at, int size, bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        // Without the unsigned cast, a byte from 0x80 up could be sign-extended and spoil the
        // higher bits.
        const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

std::string FromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) AppendUtf8(out, NextCodepoint(bytes, at));
    return out;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    for (; at + 2 <= bytes.size(); at += 2) {
        const std::uint32_t unit = Unit(bytes, at, 2, bigEndian);
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 4 <= bytes.size()) {
            const std::uint32_t low = Unit(bytes, at + 2, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // For the pair D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
                // step of 2 skips the low half.
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        // Only the lone surrogate is replaced; the unit after it is decoded on its own in the next
        // round.
        AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    if (at < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4) {
        const std::uint32_t unit = Unit(bytes, at, 4, bigEndian);
        const bool valid = unit <= 0x10FFFF && !(unit >= 0xD800 && unit <= 0xDFFF);
        AppendUtf8(out, valid ? unit : kReplacement);
    }
    if (at < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

}  // namespace

std::string DecodeByByteOrderMark(std::string_view bytes) {
    using namespace std::string_view_literals;
    // UTF-32 little endian first: its mark begins with the UTF-16 little endian one.
    if (bytes.starts_with("\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes.substr(4), false);
    // The sv suffix keeps the zero bytes; as a plain C string this mark would be empty and match
    // every input.
    if (bytes.starts_with("\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes.substr(4), true);
    if (bytes.starts_with("\xEF\xBB\xBF"sv)) return FromUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"sv)) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"sv)) return FromUtf16(bytes.substr(2), true);
    return FromUtf8(bytes);
}

}  // namespace engine
