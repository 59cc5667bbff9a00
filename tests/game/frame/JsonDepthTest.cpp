/*
 * Checks JsonNestsDeeperThan on short texts of known depth, at its default limit and on extremely
 * deep input.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame/JsonDepth.h"

namespace Common {
namespace {

TEST(JsonDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        std::string json;
        std::size_t depth;  ///< the deepest nesting of the text
    };
    // In the fourth case the open brackets are { [ { [, hence 4. Brackets inside strings do not
    // count, even after an escaped quote.
    const Case cases[] = {
        {"", 0},
        {"12", 0},
        {"{}", 1},
        {R"({"a":[1,{"b":[]}],"c":{}})", 4},
        {R"(["[[[[", "\"{{{{", "\\"])", 1},
        {R"([{"k\"[[":"v"}])", 2},
        {"[[]][[]][[]]", 2},
        {std::string(256, '[') + std::string(256, ']'), 256},
        {std::string(257, '{') + std::string(257, '}'), 257},
    };
    for (const Case& c : cases) {
        // Not deeper than depth, yet deeper than depth - 1, pins the exact value. Depth 0 skips
        // the second check because the subtraction would wrap.
        EXPECT_FALSE(JsonNestsDeeperThan(c.json, c.depth)) << c.json.substr(0, 40);
        if (c.depth > 0) {
            EXPECT_TRUE(JsonNestsDeeperThan(c.json, c.depth - 1)) << c.json.substr(0, 40);
        }
    }
    // Without a second argument the limit is 256, and unclosed brackets count as well.
    EXPECT_FALSE(JsonNestsDeeperThan(std::string(256, '[')));
    EXPECT_TRUE(JsonNestsDeeperThan(std::string(257, '[')));
    // Three million deep: told at once, without recursion.
    EXPECT_TRUE(JsonNestsDeeperThan(std::string(3'000'000, '[') + std::string(3'000'000, ']')));
}

}  // namespace
}  // namespace Common
