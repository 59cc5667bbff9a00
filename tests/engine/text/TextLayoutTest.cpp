/*
 * Checks where text wraps, above all that Chinese punctuation stays on the correct side of a line
 * break. A helper parses the source, lays it out with a fixed-width font and turns the resulting
 * index ranges back into strings, so a table case is just a text, a width and the expected lines.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// FixedFont at size 20: Chinese characters and full-width punctuation 20 wide, Latin 10.
std::vector<std::string> Lines(const std::string& source, float width) {
    // The settings hold a pointer to this font, so it has to outlive the layout call.
    const FixedFont font;
    const RichText text = ParseRichText(source);
    TextLayoutSettings settings;
    settings.font = &font;
    settings.fontSize = 20;
    // The height is far more than these short texts need, so the width decides the breaks.
    settings.extents = {width, 1000};
    const TextLayout layout = LayOutText(text, settings);
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        std::string shown;
        // A line is a half-open range of indexes into text.chars, so end itself belongs to what
        // follows. Tags are already gone from chars and take no width.
        for (int i = line.begin; i < line.end; ++i) {
            const char32_t c = text.chars[static_cast<std::size_t>(i)].codepoint;
            // A newline may lie inside a line's range but is not something shown, so it is left
            // out of the comparison.
            if (c != '\n') AppendUtf8(shown, c);
        }
        lines.push_back(shown);
    }
    return lines;
}

struct BreakCase {
    const char* what;
    const char* text;
    // In the same units as the font. At 85 four Chinese characters take 80 and the exclamation
    // mark no longer fits; since it may not start a line, the fourth character moves down with it.
    float width;
    std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output.
void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.what; }

class ChineseLineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(ChineseLineBreaking, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
    EXPECT_EQ(Lines(GetParam().text, GetParam().width), GetParam().lines) << GetParam().what;
}

// Five Chinese characters fill a line of 100. The comment after each case is where the line
// broke before the rule: at the box edge, whatever stood there.
INSTANTIATE_TEST_SUITE_P(
    Table, ChineseLineBreaking,
    ::testing::Values(
        BreakCase{"comma", "你好世界啊，我们", 100, {"你好世界", "啊，我们"}},                 // "，我们"
        BreakCase{"full stop", "今天天气真。好", 100, {"今天天气", "真。好"}},                 // "。好"
        BreakCase{"question and exclamation", "你是谁呀？！好", 100, {"你是谁", "呀？！好"}},  // "！好"
        BreakCase{"enumeration comma", "苹果香蕉梨、橙", 100, {"苹果香蕉", "梨、橙"}},         // "、橙"
        BreakCase{"semicolon and colon", "一二三四五；六：七", 100, {"一二三四", "五；六：七"}},
        BreakCase{"closing bracket after a stop", "一二三四。」五", 100, {"一二三", "四。」五"}},  // "」五"
        BreakCase{"closing double quote", "她说好的呀”走", 100, {"她说好的", "呀”走"}},            // "”走"
        BreakCase{"ellipsis stays whole and with its word", "一二三四五……", 100, {"一二三四", "五……"}},
        BreakCase{"opening bracket", "我说了一「你好」", 100, {"我说了一", "「你好」"}},      // ends "「"
        BreakCase{"opening book title mark", "一二三四《书》", 100, {"一二三四", "《书》"}},  // ends "《"
        BreakCase{"opening double quote", "一二三四“好”", 100, {"一二三四", "“好”"}},         // ends "“"
        BreakCase{"full-width parentheses", "一二三四（五）", 100, {"一二三四", "（五）"}},   // ends "（"
        BreakCase{"lenticular brackets", "一二三四【五】", 100, {"一二三四", "【五】"}},
        BreakCase{"closer after a name in tags", "<b>一二三四</b>！好", 85, {"一二三", "四！好"}},
        BreakCase{"dash pair stays whole", "一二三四——五", 100, {"一二三四", "——五"}},
        BreakCase{"Latin words still break at spaces", "hello world", 60, {"hello ", "world"}},
        BreakCase{
            "a run with no allowed break is cut at the box", "，，，，，，，", 100, {"，，，，，", "，，"}},
        BreakCase{"a long Latin word is cut where it must", "abcdefgh", 50, {"abcde", "fgh"}}));

}  // namespace
}  // namespace engine
