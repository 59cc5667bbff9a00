#include "engine/text/ByteOrderMark.h"

#include <cstdint>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void Append(std::string& out, char32_t c) {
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

std::uint32_t Unit(std::string_view bytes, std::size_t at, int size, bool bigEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? i : size - 1 - i)]);
        value = value << 8 | byte;
    }
    return value;
}

std::string FromUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) Append(out, NextCodepoint(bytes, at));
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
                Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        Append(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    if (at < bytes.size()) Append(out, kReplacement);
    return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4) {
        const std::uint32_t unit = Unit(bytes, at, 4, bigEndian);
        const bool valid = unit <= 0x10FFFF && !(unit >= 0xD800 && unit <= 0xDFFF);
        Append(out, valid ? unit : kReplacement);
    }
    if (at < bytes.size()) Append(out, kReplacement);
    return out;
}

}  // namespace

std::string DecodeByByteOrderMark(std::string_view bytes) {
    using namespace std::string_view_literals;
    // UTF-32 little endian first: its mark begins with the UTF-16 little endian one.
    if (bytes.starts_with("\xFF\xFE\x00\x00"sv)) return FromUtf32(bytes.substr(4), false);
    if (bytes.starts_with("\x00\x00\xFE\xFF"sv)) return FromUtf32(bytes.substr(4), true);
    if (bytes.starts_with("\xEF\xBB\xBF"sv)) return FromUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"sv)) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"sv)) return FromUtf16(bytes.substr(2), true);
    return FromUtf8(bytes);
}

}  // namespace engine
