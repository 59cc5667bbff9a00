/*
 * Lays out and draws single labels in a font of fixed widths, so that line breaks, positions and
 * sizes can be worked out by hand. Label builds the text element, and tests then read either its
 * layout or, through Runs, the text commands that the canvas would draw. Changes to a label are
 * followed by a fresh read of the layout or the runs, with no frame in between, except where the
 * canvas scale changes. Layout positions count from the rectangle's top-left corner, caret
 * positions from its centre with y up, and run origins are window pixels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/DrawList.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

// FixedFont at size 20: Latin characters 10 wide, CJK 20, lines 24 apart, ascent 18.
class TextTest : public ::testing::Test {
protected:
    Text& Label(std::string text, Vector2 size, int fontSize = 20) {
        Text& label = ui.Element("Label", {0, 0}, size).AddComponent<Text>();
        label.SetFont(std::make_shared<FixedFont>());
        label.SetFontSize(fontSize);
        label.SetText(std::move(text));
        return label;
    }
    // Collects from the whole active scene, so a test that looks at runs by index should have one
    // label in it.
    std::vector<DrawCommand> Runs() {
        DrawList list;
        CollectCanvasDrawCommands(ui.harness.engine().scenes().GetActiveScene(), list);
        std::vector<DrawCommand> runs;
        for (const DrawCommand& command : list.commands()) {
            if (command.kind == DrawCommand::Kind::Text) runs.push_back(command);
        }
        return runs;
    }
    // Joins the runs without separators: line breaks and runs made of spaces alone leave no trace
    // in the result.
    std::string Shown() {
        std::string shown;
        for (const DrawCommand& run : Runs()) shown += run.text;
        return shown;
    }

    UiScene ui;
};

TEST_F(TextTest, WrapsAtSpacesAndReportsPreferredSizes) {
    // Eleven characters need 110 units and the box has 60, so the text breaks at the space into
    // two words of 50. The preferred width stays that of the unbroken line, while the preferred
    // height counts the wrapped lines, 2 × 24.
    Text& label = Label("hello world", {60, 200});
    const TextLayout& layout = label.layout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].width, 50);  // "hello", the trailing space hangs
    EXPECT_EQ(layout.lines[1].begin, 6);
    EXPECT_EQ(label.preferredWidth(), 110);
    EXPECT_EQ(label.preferredHeight(), 48);
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(label.layout().lines.size(), 1u);
    EXPECT_EQ(label.preferredHeight(), 24);
}

TEST_F(TextTest, WideCharactersBreakAnywhereAndLongWordsWhereTheyMust) {
    Text& cjk = Label("你好世界", {50, 200});
    ASSERT_EQ(cjk.layout().lines.size(), 2u);
    // Two characters of 20 fit into 50 units. The index counts characters, not UTF-8 bytes, which
    // would give 6.
    EXPECT_EQ(cjk.layout().lines[1].begin, 2);
    cjk.SetText("abcdefgh");
    ASSERT_EQ(cjk.layout().lines.size(), 2u);
    // With no space to break at, the word is cut after the five characters that fill 50 units; end
    // is one past the last of them.
    EXPECT_EQ(cjk.layout().lines[0].end, 5);
    cjk.SetText("ab\n\ncd");
    // The empty line between the two breaks counts as a line.
    EXPECT_EQ(cjk.layout().lines.size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    Text& label = Label("abcd", {200, 100});
    label.SetAlignment(TextAnchor::MiddleCenter);
    const TextLayout& middle = label.layout();
    EXPECT_EQ(middle.chars[0].x, 80);    // (200 − 40) / 2
    EXPECT_EQ(middle.lines[0].top, 38);  // (100 − 24) / 2
    label.SetAlignment(TextAnchor::LowerRight);
    // Flush with the right and bottom edges: 200 − 40 = 160 and 100 − 24 = 76.
    EXPECT_EQ(label.layout().chars[0].x, 160);
    EXPECT_EQ(label.layout().lines[0].top, 76);
}

TEST_F(TextTest, TruncationLeavesOutLinesThatDoNotFit) {
    Text& label = Label("a\nb\nc", {100, 50});
    EXPECT_EQ(label.layout().lines.size(), 2u);
    // Two lines take 48 of the 50 units and a third would need 72. Index 4 is 'c', as line breaks
    // have entries too; −1 marks a character without a line.
    EXPECT_EQ(label.layout().chars[4].line, -1);
    EXPECT_EQ(Shown(), "ab");
    label.SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_EQ(Shown(), "abc");
}

TEST_F(TextTest, BestFitTakesTheLargestSizeThatFits) {
    Text& label = Label("aaaa", {40, 100}, 14);
    // Keeps the word on one line, so the width decides the size.
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextSizes(10, 40);
    EXPECT_EQ(label.resolvedFontSize(), 20);  // four half-size characters in 40 units
    ASSERT_FALSE(Runs().empty());
    EXPECT_EQ(Runs()[0].fontSize, 20);
}

TEST_F(TextTest, DrawsOneRunPerStyleAndLineAtTheBaseline) {
    Text& label = Label("<b>Hi</b> <color=#FF0000>you</color>", {400, 100});
    label.SetColor({0, 0, 1, 0.5f});
    const std::vector<DrawCommand> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);  // the space between them is a run of its own that draws nothing
    EXPECT_EQ(runs[0].text, "Hi");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(runs[1].text, "you");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 0.5f}));  // the tag's colour, the label's opacity
    // Top-left of the first run: the rectangle's top-left corner (upper-left alignment).
    EXPECT_EQ(runs[0].origin, Screen(-200, 50));
    EXPECT_EQ(runs[0].fontSize, 20);
    // Bold characters are wider: "you" starts after two bold characters and a space.
    EXPECT_FLOAT_EQ(runs[1].origin.x, Screen(-200, 0).x + 2 * 11 + 10);
    EXPECT_EQ(runs[1].origin.y, runs[0].origin.y);
}

TEST_F(TextTest, TypingShowsWholeCharactersAndNeverATag) {
    Text& label = Label("<b>Hi</b> <color=#F55100>you</color>", {400, 100});
    // H, i, the space, y, o and u; the tags do not count.
    EXPECT_EQ(label.visibleCharacterCount(), 6);
    // Taken with the full text showing, so the loop can check that a shorter prefix starts at the
    // same place.
    const Vector2 firstOrigin = Runs()[0].origin;
    const std::string full = "Hi you";
    for (int n = 0; n <= 6; ++n) {
        label.SetMaxVisibleCharacters(n);
        // A run of spaces alone is not drawn, so compare without spaces.
        std::string expected = full.substr(0, static_cast<std::size_t>(n));
        std::erase(expected, ' ');
        const std::string shown = Shown();
        EXPECT_EQ(shown, expected) << "n = " << n;
        EXPECT_EQ(shown.find('<'), std::string::npos);
        // With n = 0 there is no run to index.
        if (n > 0) {
            EXPECT_EQ(Runs()[0].origin, firstOrigin);  // nothing moves while typing
        }
    }
    // −1 lifts the limit.
    label.SetMaxVisibleCharacters(-1);
    EXPECT_EQ(Shown(), "Hiyou");
}

TEST_F(TextTest, ScaledCanvasScalesTextRuns) {
    // Half the 1920 × 1080 canvas in both directions, so size 20 is drawn at 10. The frame below
    // lets the canvas take up the new display size.
    ui.harness.engine().display() = {960, 540};
    Text& label = Label("x", {100, 100});
    ui.harness.Step();
    ASSERT_EQ(Runs().size(), 1u);
    EXPECT_FLOAT_EQ(Runs()[0].fontSize, 10);
    (void)label;
}

TEST_F(TextTest, CaretPositionsAndIndicesRoundTrip) {
    Text& label = Label("ab\ncd", {200, 100});
    float lineHeight = 0;
    const Vector2 start = label.CaretPosition(0, &lineHeight);
    // The rectangle's top-left corner, with the origin at its centre. Two characters on, x is −100
    // + 20 = −80; one line down, y is 50 − 24 = 26.
    EXPECT_EQ(start, Vector2(-100, 50));
    EXPECT_EQ(lineHeight, 24);
    EXPECT_EQ(label.CaretPosition(2), Vector2(-80, 50));   // end of the first line
    EXPECT_EQ(label.CaretPosition(3), Vector2(-100, 26));  // start of the second
    EXPECT_EQ(label.CaretPosition(5), Vector2(-80, 26));
    // 6 units into a character 10 wide, so the caret goes behind it; y = 40 lies in the first
    // line, which spans 50 to 26.
    EXPECT_EQ(label.CaretIndexAt({-94, 40}), 1);  // right of the middle of 'a'
    EXPECT_EQ(label.CaretIndexAt({-50, 40}), 2);  // past the end of the first line
    // y = 10 is in the second line, and 1 unit into 'c' is left of its middle, so the caret stays
    // before it.
    EXPECT_EQ(label.CaretIndexAt({-99, 10}), 3);
}

}  // namespace
}  // namespace engine
