/*
 * Checks how layout groups, size fitters and aspect ratio fitters turn preferred and flexible
 * sizes into rectangles. Most tests build a small tree under a canvas, set the components up and
 * then run a layout pass, either by stepping the harness one frame or by an explicit rebuild,
 * before reading sizes and positions. The aspect ratio fitter is different: its setters are
 * expected to take effect at once, with no frame in between. Positions are read relative to the
 * parent's pivot with y pointing up, so places below the pivot are negative.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/Font.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::UiScene;

class LayoutTest : public ::testing::Test {
protected:
    // Gives a text whose preferred size can be worked out by hand: "short" is 5 × 10 = 50 wide and
    // one line of 24 high.
    Text& Bubble(GameObject& parent, const std::string& name, const std::string& text) {
        Text& label = CreateUiObject(parent, name).AddComponent<Text>();
        label.SetFont(std::make_shared<FixedFont>());
        label.SetFontSize(20);  // 10 per Latin character, 24 per line
        label.SetText(text);
        return label;
    }

    UiScene ui;
};

TEST_F(LayoutTest, VerticalGroupWithSizeFitterStacksWrappedTextsAndGrows) {
    GameObject& content = ui.Element("BackContent", {0, 0}, {220, 0});
    RectTransform& rect = RectOf(content);
    // With the pivot on the top edge the group grows downwards, and the children's y can be
    // measured from 0 at the top.
    rect.SetPivot({0.5f, 1});
    VerticalLayoutGroup& group = content.AddComponent<VerticalLayoutGroup>();
    group.SetPadding({10, 10, 5, 5});
    group.SetSpacing(8);
    group.SetChildForceExpandHeight(false);
    // Only the height is fitted; the width stays at 220, which less the padding of 10 on either
    // side leaves 200 for the children.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Text& first = Bubble(content, "Me", "short");
    Text& second = Bubble(content, "Velkie", "a much longer answer here");  // 250 wide: wraps in 200

    // Rebuilds now instead of waiting for a frame. Widths have to be settled before heights, since
    // the second text only needs two lines once it is held to 200.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const RectTransform& a = RectOf(first.gameObject());
    const RectTransform& b = RectOf(second.gameObject());
    EXPECT_EQ(a.rect().size(), Vector2(200, 24));  // width forced to the inner width
    EXPECT_EQ(b.rect().size(), Vector2(200, 48));  // two lines at that width
    // Top padding, first text, spacing, second text, bottom padding: 90 in all.
    EXPECT_EQ(rect.rect().height, 5 + 24 + 8 + 48 + 5);
    // Top edge of each child, from the group's top.
    EXPECT_EQ(a.localPosition().y + a.rect().yMax(), -5);
    EXPECT_EQ(b.localPosition().y + b.rect().yMax(), -5 - 24 - 8);
    // The pivot is halfway across, so the left edge lies at −110 and the padding adds 10.
    EXPECT_EQ(a.localPosition().x + a.rect().xMin(), -110 + 10);

    // A new child is laid out by the next frame's pass without being asked.
    Bubble(content, "Me2", "x");
    ui.harness.Step();
    // The third child adds one spacing of 8 and one line of 24, taking 90 to 122.
    EXPECT_EQ(rect.rect().height, 5 + 24 + 8 + 48 + 8 + 24 + 5);
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomByFlexibleSize) {
    GameObject& row = ui.Element("Row", {0, 0}, {500, 50});
    HorizontalLayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    // Without force expand a flexible size of 0 takes no share of the spare room, which is what
    // keeps "Fixed" at 100.
    group.SetChildForceExpandWidth(false);
    // The return type is spelled out because a lambda's deduced type would drop the reference.
    auto child = [&](const char* name, float preferred, float flexible) -> RectTransform& {
        GameObject& object = CreateUiObject(row, name);
        LayoutElement& element = object.AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferred);
        element.SetFlexibleWidth(flexible);
        return RectOf(object);
    };
    RectTransform& fixed = child("Fixed", 100, 0);
    RectTransform& one = child("One", 50, 1);
    RectTransform& three = child("Three", 50, 3);
    ui.harness.Step();
    // 500 − 2 × 10 spacing − 200 preferred = 280 spare: a quarter and three quarters.
    EXPECT_EQ(fixed.rect().width, 100);
    EXPECT_EQ(one.rect().width, 50 + 70);
    EXPECT_EQ(three.rect().width, 50 + 210);
    EXPECT_EQ(three.rect().height, 50);  // control height with force expand fills the row
    EXPECT_EQ(RectOf(row).rect().width, 500);
    // The group's own preferred width is 100 + 50 + 50 plus two spacings of 10. It does not depend
    // on the 500 the row really has.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(RectOf(row)), 220);
}

TEST_F(LayoutTest, AlignmentPlacesChildrenThatKeepTheirSize) {
    GameObject& column = ui.Element("Column", {0, 0}, {300, 300});
    VerticalLayoutGroup& group = column.AddComponent<VerticalLayoutGroup>();
    // With control and force expand off in both directions, the group only positions the child and
    // leaves its 100 × 40 alone.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform& item = RectOf(ui.Element(column, "Item", {0, 0}, {100, 40}));
    ui.harness.Step();
    EXPECT_EQ(item.rect().size(), Vector2(100, 40));
    EXPECT_EQ(item.localPosition().xy(), Vector2(0, 0));
    group.SetChildAlignment(TextAnchor::LowerRight);
    ui.harness.Step();
    // The centre of the item sits half its size in from the corner: 150 − 50 = 100 across and −150
    // + 20 = −130 down.
    EXPECT_EQ(item.localPosition().xy(), Vector2(150 - 50, -150 + 20));
}

TEST_F(LayoutTest, ContentSizeFitterTakesTheTextsPreferredSize) {
    Text& label = Bubble(*ui.canvasObject, "Label", "hello\nworld!");
    ContentSizeFitter& fitter = label.gameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ui.harness.Step();
    // The width comes from the longest line, "world!" with 6 × 10, and the height from two lines
    // of 24.
    EXPECT_EQ(RectOf(label.gameObject()).rect().size(), Vector2(60, 48));
}

// One row of the table: a mode and ratio (width divided by height), the child's size before, and
// the size it should get.
struct AspectCase {
    AspectRatioFitter::AspectMode mode;
    float ratio;
    Vector2 start;
    Vector2 expected;
};

class AspectFitting : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectFitting, SizesTheRectangleToTheRatio) {
    UiScene ui;
    GameObject& parent = ui.Element("Parent", {0, 0}, {400, 200});
    GameObject& child = ui.Element(parent, "Picture", {30, 30}, GetParam().start);
    AspectRatioFitter& fitter = child.AddComponent<AspectRatioFitter>();
    fitter.SetAspectRatio(GetParam().ratio);
    fitter.SetAspectMode(GetParam().mode);
    // Read before any frame has run, then again after one, so both the immediate fit and its
    // stability under a layout pass are covered.
    EXPECT_EQ(RectOf(child).rect().size(), GetParam().expected);
    ui.harness.Step();
    EXPECT_EQ(RectOf(child).rect().size(), GetParam().expected);
}

using Mode = AspectRatioFitter::AspectMode;
// The parent modes ignore the starting size. For ratio 1 in 400 × 200, fitting is bound by the
// height and gives 200 × 200, while enveloping must cover the width and gives 400 × 400. For ratio
// 4 the roles swap: 400 / 4 = 100 high to fit, 200 × 4 = 800 wide to envelope.
INSTANTIATE_TEST_SUITE_P(Table, AspectFitting,
                         ::testing::Values(AspectCase{Mode::WidthControlsHeight, 2, {100, 10}, {100, 50}},
                                           AspectCase{Mode::HeightControlsWidth, 2, {10, 100}, {200, 100}},
                                           // The parent is 400 × 200 (ratio 2).
                                           AspectCase{Mode::FitInParent, 1, {10, 10}, {200, 200}},
                                           AspectCase{Mode::EnvelopeParent, 1, {10, 10}, {400, 400}},
                                           AspectCase{Mode::FitInParent, 4, {10, 10}, {400, 100}},
                                           AspectCase{Mode::EnvelopeParent, 4, {10, 10}, {800, 200}},
                                           AspectCase{Mode::None, 4, {10, 20}, {10, 20}}));

TEST(AspectRatioFitterTest, FittingCentresOnTheParentAndRefusesBadRatios) {
    UiScene ui;
    GameObject& parent = ui.Element("Parent", {0, 0}, {400, 200});
    GameObject& child = ui.Element(parent, "Picture", {30, 30}, {10, 10});
    AspectRatioFitter& fitter = child.AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::EnvelopeParent);
    // The child was created at {30, 30}; the parent modes also take over its position.
    EXPECT_EQ(RectOf(child).localPosition().xy(), Vector2(0, 0));
    EXPECT_THROW(fitter.SetAspectRatio(0), EngineError);
    EXPECT_THROW(fitter.SetAspectRatio(-1), EngineError);
    // A refused ratio leaves the earlier value in place, here the initial 1.
    EXPECT_EQ(fitter.aspectRatio(), 1);
}

}  // namespace
}  // namespace engine
