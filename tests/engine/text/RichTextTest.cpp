/*
 * Checks rich text markup from its source string to the characters and styles that result. The
 * table compares the plain text left after stripping, while the later tests look inside the parsed
 * result, where a character holds an index into a list of styles and its offset in the source. The
 * last test converts between UTF-8 and code points.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"

namespace engine {
namespace {

struct StripCase {
    const char* source;
    const char* shown;
};

class RichTextStrip : public ::testing::TestWithParam<StripCase> {};

// In the crossed case the closing b meets an i that is still open, so it stays as text. The
// closing i then completes the italic pair and both of its tags vanish, while the opening b is
// left without a partner and stays too.
TEST_P(RichTextStrip, ShowsExactlyWhatIsNotAnAppliedTag) {
    EXPECT_EQ(StripRichText(GetParam().source), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextStrip,
    ::testing::Values(StripCase{"<b>Name</b><size=45>     <color=#F55100>Identity</color></size>",
                                "Name     Identity"},
                      StripCase{"<color=#FF000080>half</color>", "half"},
                      StripCase{"<color=red>r</color>", "r"}, StripCase{"<color=\"#00FF00\">q</color>", "q"},
                      StripCase{"<i>slanted</i>", "slanted"}, StripCase{"<B>upper</B>", "upper"},
                      // Unclosed, stray, crossed, malformed and unknown tags stay as typed.
                      StripCase{"a<b>b", "a<b>b"}, StripCase{"</b>x", "</b>x"},
                      StripCase{"<b><i>x</b></i>", "<b>x</b>"},
                      StripCase{"<size=abc>x</size>", "<size=abc>x</size>"},
                      StripCase{"<size=0>x</size>", "<size=0>x</size>"},
                      StripCase{"<color=#12345>x</color>", "<color=#12345>x</color>"},
                      StripCase{"<unknown>x</unknown>", "<unknown>x</unknown>"},
                      StripCase{"1 < 2 > 0", "1 < 2 > 0"}, StripCase{"<<b>x</b>", "<x"}, StripCase{"", ""}));

TEST(RichTextTest, StylesNestAndClosingTagsRestoreTheOuterStyle) {
    const RichText text =
        ParseRichText("<color=#FF0000>a<color=#00FF00><b>b</b></color>c</color><size=30>d</size>e");
    // Tags add no characters, so indexes 0 to 4 stand for a to e. This must stop the test on
    // failure, because the lookups below would read past the end of a shorter result.
    ASSERT_EQ(text.chars.size(), 5u);
    auto style = [&](std::size_t i) { return text.styles[text.chars[i].style]; };
    EXPECT_EQ(style(0).color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(style(0).bold);
    EXPECT_EQ(style(1).color, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(style(1).bold);
    EXPECT_EQ(style(2).color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(style(2).bold);
    EXPECT_EQ(style(3).size, 30.0f);
    EXPECT_FALSE(style(3).color.has_value());
    EXPECT_EQ(style(4), RichStyle{});
}

TEST(RichTextTest, EightDigitColoursCarryOpacity) {
    const RichText text = ParseRichText("<color=#F5510080>x</color>");
    const Color color = *text.styles[text.chars[0].style].color;
    EXPECT_NEAR(color.r, 0xF5 / 255.0f, 1e-6);
    EXPECT_NEAR(color.g, 0x51 / 255.0f, 1e-6);
    EXPECT_EQ(color.b, 0);
    EXPECT_NEAR(color.a, 0x80 / 255.0f, 1e-6);
}

TEST(RichTextTest, CharactersRememberWhereTheyStandInTheSource) {
    const RichText text = ParseRichText("<b>中</b>x");
    ASSERT_EQ(text.chars.size(), 2u);
    EXPECT_EQ(text.chars[0].codepoint, U'中');
    // Offsets count bytes, not characters: the opening tag takes bytes 0 to 2, the Chinese
    // character 3 to 5 and the closing tag 6 to 9, which puts x at 10.
    EXPECT_EQ(text.chars[0].sourceOffset, 3u);
    EXPECT_EQ(text.chars[1].sourceOffset, 10u);  // after "</b>"
}

TEST(RichTextTest, WithoutTagInterpretationEverythingIsShown) {
    // With the flag off the tags count as text: 3 + 1 + 4 = 8 characters.
    EXPECT_EQ(ParseRichText("<b>x</b>", false).chars.size(), 8u);
}

TEST(RichTextTest, BrokenUtf8ShowsReplacementCharacters) {
    const std::u32string decoded = DecodeUtf8("a\xFF\xE4\xB8z");
    EXPECT_EQ(decoded, (std::u32string{U'a', 0xFFFD, 0xFFFD, 0xFFFD, U'z'}));
    EXPECT_EQ(EncodeUtf8(U"中a"), "中a");
}

}  // namespace
}  // namespace engine
