/*
 * Checks how a root canvas turns window pixels into canvas units, through small scenes built by
 * UiScene. Each test sets up the scene, calls Step on the harness so that scale and layout are
 * worked out, and then compares scaleFactor, the unit-based rect and the pixel-based WorldBounds.
 * Values read before that Step would not yet show a changed match, window size or scaler.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::UiScene;

struct ScaleCase {
    int width, height;
    float match;
    float expectedScale;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScalesFromTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    UiScene ui(c.width, c.height);
    ui.scaler->matchWidthOrHeight = c.match;
    ui.harness.Step();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.expectedScale, 1e-5);
    const Rect rect = RectOf(*ui.canvasObject).rect();
    EXPECT_NEAR(rect.width, c.width / c.expectedScale, 1e-2);
    EXPECT_NEAR(rect.height, c.height / c.expectedScale, 1e-2);
    // The canvas covers the window exactly.
    const PixelRect bounds = RectOf(*ui.canvasObject).WorldBounds();
    EXPECT_NEAR(bounds.x, 0, 1e-3);
    EXPECT_NEAR(bounds.y, 0, 1e-3);
    EXPECT_NEAR(bounds.width, c.width, 1e-2);
    EXPECT_NEAR(bounds.height, c.height, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{1920, 1080, 0.5f, 1},
                                           ScaleCase{1280, 720, 0.5f, 2.0f / 3},
                                           // Twice as wide: halfway between ×2 and ×1 in log space.
                                           ScaleCase{3840, 1080, 0.5f, std::sqrt(2.0f)},
                                           ScaleCase{3840, 1080, 0, 2}, ScaleCase{3840, 1080, 1, 1},
                                           // Portrait: the two ratios cancel at match 0.5.
                                           ScaleCase{1080, 1920, 0.5f, 1}));

TEST(CanvasTest, FollowsTheWindowWhenItIsResized) {
    UiScene ui(1920, 1080);
    GameObject& corner = ui.Element("Corner", {0, 0}, {100, 100});
    // Anchors and pivot all at the top right pin the element to that corner, whatever the window
    // size.
    RectOf(corner).SetAnchors({1, 1}, {1, 1});
    RectOf(corner).SetPivot({1, 1});
    ui.harness.Step();
    EXPECT_EQ(RectOf(corner).WorldBounds(), (PixelRect{1820, 0, 100, 100}));
    ui.harness.engine().display() = {960, 540};
    ui.harness.Step();
    EXPECT_NEAR(ui.canvas->scaleFactor(), 0.5f, 1e-6);
    const PixelRect bounds = RectOf(corner).WorldBounds();
    // At scale 0.5 the 100 units become 50 pixels, so the left edge is 960 - 50 = 910.
    EXPECT_NEAR(bounds.x, 910, 1e-3);
    EXPECT_NEAR(bounds.width, 50, 1e-3);
}

TEST(CanvasTest, WithoutScalerOneCanvasUnitIsOnePixel) {
    UiScene ui(1280, 720);
    Destroy(*ui.scaler);
    ui.harness.Step();
    EXPECT_EQ(ui.canvas->scaleFactor(), 1);
    EXPECT_EQ(RectOf(*ui.canvasObject).rect().size(), Vector2(1280, 720));
}

TEST(CanvasTest, NestedCanvasIsAnOrdinaryElement) {
    UiScene ui;
    GameObject& inner = ui.Element("Inner", {100, 0}, {300, 200});
    Canvas& nested = inner.AddComponent<Canvas>();
    ui.harness.Step();
    // Only the outermost canvas is driven by the window; a nested one keeps its own size and
    // position.
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(nested.rootCanvas(), ui.canvas);
    EXPECT_EQ(RectOf(inner).rect().size(), Vector2(300, 200));
    EXPECT_EQ(RectOf(inner).anchoredPosition(), Vector2(100, 0));
}

}  // namespace
}  // namespace engine
