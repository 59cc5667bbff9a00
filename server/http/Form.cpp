/*
 * Turns a URL-encoded body into a map of decoded names and values. Parse cuts the body at '&',
 * splits each piece at its first '=' and runs both halves through Decode, which undoes the
 * escapes, enforces the length limit and requires UTF-8 without NUL. The first violation raises
 * FormError, so a caller gets the complete form or none.
 */
#include "server/http/Form.h"

#include <algorithm>
#include <cstdint>

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must exist: for "%4", i is 0 and 0 + 2 >= 2, so it is refused instead of
            // being read past the end.
            if (i + 2 >= text.size()) throw FormError("a bad percent escape in the form");
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) throw FormError("a bad percent escape in the form");
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
        // The limit applies to decoded bytes, so "%41" counts as one. Checking after each byte
        // stops an overlong field early.
        if (out.size() > limit) throw FormError("a form field is too long");
    }
    // Checked on the finished bytes, because one character may span several escapes, as in
    // "%C3%A9".
    if (!IsUtf8(out)) throw FormError("a form field is not UTF-8 text");
    if (out.find('\0') != std::string::npos) throw FormError("a form field holds a NUL character");
    return out;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t value = 0;
        // The lead byte gives the length and the first bits of the value. For E4 BD A0 the length
        // is 3 and the value runs 0x4, 0x13D, 0x4F60.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            value = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            value = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            value = byte & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // The smallest value that needs this length. C0 80 decodes to 0, below 0x80, so this
        // overlong spelling of NUL is refused.
        const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

Form Form::Parse(std::string_view body, std::size_t maxFields, std::size_t maxValueBytes) {
    Form form;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view field = body.substr(0, end);
        body.remove_prefix(end == std::string_view::npos ? body.size() : end + 1);
        // Empty pieces, as in "a=1&&b=2" or after a trailing '&', are skipped and do not count as
        // fields.
        if (field.empty()) continue;
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos) throw FormError("a form field without '='");
        std::string name = Decode(field.substr(0, equals), 64);
        if (name.empty()) throw FormError("a form field without a name");
        std::string value = Decode(field.substr(equals + 1), maxValueBytes);
        // Names are compared once decoded, so "a=1&%61=2" names a field twice.
        if (form.m_fields.contains(name)) throw FormError("the form names a field twice");
        // Tested before inserting, so exactly maxFields fields are accepted and the next one
        // raises.
        if (form.m_fields.size() == maxFields) throw FormError("the form has too many fields");
        form.m_fields.emplace(std::move(name), std::move(value));
    }
    return form;
}

std::optional<std::string> Form::Get(std::string_view name) const {
    const auto found = m_fields.find(name);
    if (found == m_fields.end()) return std::nullopt;
    return found->second;
}

}  // namespace server
