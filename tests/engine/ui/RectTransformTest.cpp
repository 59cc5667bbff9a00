/*
 * Pins down the arithmetic that places a rectangle from its anchors, pivot, anchored position and
 * size delta, and the ways back from a position or size to those values. Sizes and positions are
 * read straight after a change, without stepping a frame, so the tests also require that resizing
 * or swapping a parent reaches its descendants by the time they are asked. Local values are
 * relative to pivots with y up, while world bounds are window pixels with y down. The scene helper
 * Screen converts canvas coordinates, measured from the centre, to those pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

struct RectCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;      // local, relative to the pivot
    Vector2 expectedLocal;  // pivot in the parent's space (parent 400 × 200, pivot at its centre)
};

class RectMaths : public ::testing::TestWithParam<RectCase> {};

// The size is the parent's size times the anchor span, plus sizeDelta. The rectangle starts at
// −pivot × size. The pivot lands at the anchored position counted from the point that lies between
// the anchors in the pivot's proportion.
TEST_P(RectMaths, RectAndPlacementFollowAnchorsAndPivot) {
    UiScene ui;
    const RectCase& c = GetParam();
    GameObject& parent = ui.Element("Parent", {0, 0}, {400, 200});
    GameObject& child = CreateUiObject(parent, "Child");
    RectTransform& rect = RectOf(child);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    EXPECT_EQ(rect.rect(), c.expectedRect);
    EXPECT_EQ(rect.localPosition().xy(), c.expectedLocal);
    // The anchored position must read back as written, although pivot and anchors were set before
    // it and sizeDelta after.
    EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition);
}

// Worked through for "StretchedHorizontallyTopEdge": the width is 400 × 1 + 0 = 400 and the height
// 200 × 0 + 30 = 30. The pivot {.5, 1} makes the rectangle start at {−200, −30}. The reference
// point is the middle of the top edge, {0, 100} from the parent's centre, and the offset of −10
// gives {0, 90}.
INSTANTIATE_TEST_SUITE_P(
    Table, RectMaths,
    ::testing::Values(
        RectCase{"CentredPoint",
                 {.5f, .5f},
                 {.5f, .5f},
                 {.5f, .5f},
                 {10, 20},
                 {100, 50},
                 {-50, -25, 100, 50},
                 {10, 20}},
        RectCase{
            "BottomLeftCornerPivot", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {0, 0, 100, 50}, {-195, -95}},
        RectCase{"TopRightAnchorCentrePivot",
                 {1, 1},
                 {1, 1},
                 {.5f, .5f},
                 {-50, -25},
                 {100, 50},
                 {-50, -25, 100, 50},
                 {150, 75}},
        RectCase{
            "StretchedFully", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        RectCase{"StretchedWithMargins",
                 {0, 0},
                 {1, 1},
                 {.5f, .5f},
                 {0, 0},
                 {-20, -40},
                 {-190, -80, 380, 160},
                 {0, 0}},
        RectCase{"StretchedHorizontallyTopEdge",
                 {0, 1},
                 {1, 1},
                 {.5f, 1},
                 {0, -10},
                 {0, 30},
                 {-200, -30, 400, 30},
                 {0, 90}},
        RectCase{"StretchedPivotOffCentre",
                 {0, 0},
                 {1, 1},
                 {0, 1},
                 {0, 0},
                 {0, 0},
                 {0, -200, 400, 200},
                 {-200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, SizeAndInsetHelpersKeepTheirContracts) {
    UiScene ui;
    GameObject& parent = ui.Element("Parent", {0, 0}, {400, 200});
    RectTransform& rect = RectOf(CreateUiObject(parent, "Child"));

    rect.SetAnchors({0, 0}, {1, 1});
    // Keeps the anchors and solves for sizeDelta, so a stretched element can end up with a
    // negative one.
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_EQ(rect.rect().height, 50);
    EXPECT_EQ(rect.sizeDelta().y, -150);  // 200 × (1 − 0) + sizeDelta = 50

    // Unlike the call before, this one changes the anchors: both move to the named edge, so the
    // height no longer follows the parent's.
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 30);
    EXPECT_EQ(rect.anchorMin().y, 1);
    EXPECT_EQ(rect.anchorMax().y, 1);
    EXPECT_EQ(rect.rect().height, 30);
    // Pivot 0.5: the centre sits 10 + 15 below the parent's top edge (y = 100).
    EXPECT_EQ(rect.localPosition().y, 75);

    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 60);
    // Left edge at −200, inset 20, then half the width of 60 to reach the centred pivot.
    EXPECT_EQ(rect.localPosition().x, -200 + 20 + 30);

    rect.SetOffsetMin({10, 10});
    // Moving the upper-right corner must leave the lower-left one where it was set, which is why
    // both are read only after both were written.
    rect.SetOffsetMax({-10, -10});
    EXPECT_EQ(rect.offsetMin(), Vector2(10, 10));
    EXPECT_EQ(rect.offsetMax(), Vector2(-10, -10));
}

TEST(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
    UiScene ui;
    GameObject& parent = ui.Element("Parent", {0, 0}, {400, 200});
    RectTransform& corner = RectOf(CreateUiObject(parent, "Corner"));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& fill = RectOf(CreateUiObject(parent, "Fill"));
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    // A grandchild, anchored to a corner of "Fill", whose own size follows the parent. It shows
    // that a resize travels down more than one level.
    RectTransform& inner = RectOf(CreateUiObject(fill.gameObject(), "Inner"));
    inner.SetAnchors({0, 0}, {0, 0});

    RectOf(parent).SetSizeDelta({600, 300});
    // The parent's upper-right corner is now at {300, 150}, and the element stays 10 inside it
    // both ways.
    EXPECT_EQ(corner.localPosition().xy(), Vector2(290, 140));
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-10, -10));
    EXPECT_EQ(fill.rect().size(), Vector2(600, 300));
    // The lower-left corner of the 600 × 300 "Fill", reached without any frame or layout pass.
    EXPECT_EQ(inner.localPosition().xy(), Vector2(-300, -150));
}

TEST(RectTransformTest, WorldCornersAreWindowPixelsWithYDown) {
    UiScene ui;
    RectTransform& rect = RectOf(ui.Element("Box", {100, 50}, {200, 100}));
    const auto corners = rect.GetWorldCorners();
    // Lower-left, upper-left, upper-right, lower-right.
    EXPECT_EQ(corners[0], Screen(0, 0));
    EXPECT_EQ(corners[1], Screen(0, 100));
    EXPECT_EQ(corners[2], Screen(200, 100));
    EXPECT_EQ(corners[3], Screen(200, 0));
    // Bounds start at the upper-left corner. The canvas centre is pixel {960, 540}, and the top
    // edge lies 100 higher, at y = 440 because y grows downwards.
    EXPECT_EQ(rect.WorldBounds(), (PixelRect{960, 440, 200, 100}));
}

TEST(RectTransformTest, LocalPositionWrittenThroughTransformBecomesTheAnchoredPosition) {
    UiScene ui;
    GameObject& parent = ui.Element("Parent", {0, 0}, {400, 200});
    RectTransform& rect = RectOf(CreateUiObject(parent, "Child"));
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetLocalPosition({-150, -50, 3});
    // The anchor point is the parent's lower-left corner, {−200, −100} from its centre, so {−150,
    // −50} is {50, 50} away from it.
    EXPECT_EQ(rect.anchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(rect.anchoredPosition3D().z, 3);
    RectOf(parent).SetSizeDelta({200, 100});  // the anchor point moves; the element with it
    // The corner is now {−100, −50}; adding the kept {50, 50} gives {−50, 0}.
    EXPECT_EQ(rect.localPosition().xy(), Vector2(-50, 0));
}

TEST(RectTransformTest, MovedToAnotherParentItKeepsItsAnchoredPosition) {
    UiScene ui;
    GameObject& left = ui.Element("Left", {-300, 0}, {200, 200});
    GameObject& right = ui.Element("Right", {300, 0}, {400, 400});
    GameObject& child = CreateUiObject(left, "Child");
    RectOf(child).SetAnchors({0, 0}, {0, 0});
    RectOf(child).SetAnchoredPosition({10, 10});
    child.SetParent(&right);
    EXPECT_EQ(RectOf(child).anchoredPosition(), Vector2(10, 10));
    // Right's lower-left corner is {300 − 200, −200}. Adding the anchored 10 gives the pivot, and
    // taking off 50, half the size of 100 a new element has, gives the child's corner.
    EXPECT_EQ(RectOf(child).GetWorldCorners()[0], Screen(300 - 200 + 10 - 50, -200 + 10 - 50));
}

// Sizes read before the move must not survive it. Both chains start at 100 − 10 − 10 = 80 and are
// read once, so that an outdated value would show up afterwards.
TEST(RectTransformTest, StretchedElementsFollowAMoveToAnotherParentWhicheverIsAskedFirst) {
    UiScene ui;
    GameObject& small = ui.Element("Small", {0, 0}, {100, 100});
    GameObject& large = ui.Element("Large", {0, 0}, {400, 300});
    auto stretched = [](GameObject& parent, const char* name) -> RectTransform& {
        RectTransform& rect = RectOf(CreateUiObject(parent, name));
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({-10, -10});
        return rect;
    };
    RectTransform& outer = stretched(small, "Outer");
    RectTransform& inner = stretched(outer.gameObject(), "Inner");
    RectTransform& other = stretched(small, "Other");
    RectTransform& otherInner = stretched(other.gameObject(), "Inner");
    EXPECT_EQ(inner.rect().size(), Vector2(80, 80));
    EXPECT_EQ(otherInner.rect().size(), Vector2(80, 80));

    outer.gameObject().SetParent(&large);
    // Nothing has asked for the outer size since the move, so reading the inner one has to bring
    // its parent up to date first: 400 − 10 − 10 = 380.
    EXPECT_EQ(inner.rect().size(), Vector2(380, 280));  // the inner one asked first
    other.gameObject().SetParent(&large);
    EXPECT_EQ(other.rect().size(), Vector2(390, 290));  // the outer one asked first
    EXPECT_EQ(otherInner.rect().size(), Vector2(380, 280));
}

// WorldBoundsUnder takes the parent's matrix from the caller, while WorldBounds works from the
// element alone; the two must agree. Rotation, uneven scale and an off-centre pivot are combined
// so that a wrong order of transforms cannot cancel out.
TEST(RectTransformTest, BoundsFromTheParentsMapAreThoseFromTheWholeChain) {
    UiScene ui;
    GameObject& parent = ui.Element("Parent", {30, -20}, {400, 200});
    parent.transform().SetLocalRotation(30);
    parent.transform().SetLocalScale({1.5f, 0.5f, 1});
    GameObject& child = ui.Element(parent, "Child", {0, 0}, {0, 0});
    RectTransform& rect = RectOf(child);
    rect.SetAnchors({0, 0}, {1, 0.5f});  // stretched: its size follows the parent's
    rect.SetPivot({0.2f, 0.7f});
    rect.SetAnchoredPosition({12, -7});
    rect.SetSizeDelta({-20, 10});
    child.transform().SetLocalRotation(-75);
    child.transform().SetLocalScale({2, 1, 1});
    // Compares with a tolerance, since the two ways may round differently in floating point.
    const auto expectNear = [](const PixelRect& a, const PixelRect& b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
        EXPECT_NEAR(a.width, b.width, 1e-3);
        EXPECT_NEAR(a.height, b.height, 1e-3);
    };
    expectNear(rect.WorldBoundsUnder(RectOf(parent).LocalToWorld()), rect.WorldBounds());
    // After the parent changed size, the child is placed anew first.
    RectOf(parent).SetSizeDelta({300, 500});
    expectNear(rect.WorldBoundsUnder(RectOf(parent).LocalToWorld()), rect.WorldBounds());
}

// The inner catch checks that the message names CreateUiObject and then rethrows, because
// EXPECT_THROW must still see the exception to check its type.
TEST(RectTransformTest, RectOfAPlainObjectExplainsWhatToDo) {
    UiScene ui;
    GameObject& plain = GameObject::Create("Plain");
    EXPECT_THROW(
        {
            try {
                RectOf(plain);
            } catch (const EngineError& error) {
                EXPECT_NE(std::string(error.what()).find("CreateUiObject"), std::string::npos);
                throw;
            }
        },
        EngineError);
}

}  // namespace
}  // namespace engine
