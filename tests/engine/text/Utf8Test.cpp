/*
 * Decodes short byte strings one code point at a time and compares the result with the expected
 * text, for valid characters as well as malformed bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

TEST(Utf8Test, DecodesCharactersAndReplacesMalformedBytes) {
    const std::pair<std::string, std::u32string> cases[] = {
        {"a中😀", U"a中😀"},
        {"\xE4\xB8", U"\uFFFD"},      // cut short
        {"\xC0\xAF", U"\uFFFD"},      // overlong
        {"\xAFx", U"\uFFFDx"},        // stray continuation byte
        {"\xED\xA0\x80", U"\uFFFD"},  // surrogate
        {"\xFF"
         "b",
         U"\uFFFDb"},
    };
    for (const auto& [utf8, expected] : cases) {
        std::u32string decoded;
        // There is no increment here: NextCodepoint has to move the position forward itself, on
        // malformed input too, or the loop would not end.
        for (std::size_t at = 0; at < utf8.size();) decoded.push_back(NextCodepoint(utf8, at));
        EXPECT_EQ(decoded, expected);
    }
}

}  // namespace
}  // namespace engine
