#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Decodes the character at `at` and moves `at` past it. Malformed or overlong bytes,
/// surrogates and values past U+10FFFF give U+FFFD (one byte consumed for a bad lead byte).
char32_t NextCodepoint(std::string_view utf8, std::size_t& at);

/// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
