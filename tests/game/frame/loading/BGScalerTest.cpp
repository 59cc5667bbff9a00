/*
 * Checks that a background rectangle is sized to cover its whole canvas in the picture's own
 * aspect ratio, with one side equal to the canvas and the other rounded up to a whole unit. The
 * parameterised test looks at the size without running a frame, the next one changes window and
 * picture between frames, and the last one has no canvas at all.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/loading/BGScaler.h"

namespace {

struct ScalerCase {
    const char* name;
    int windowWidth, windowHeight;
    bool referenceCanvas;  // 1920 × 1080 reference scaled to the window, else one unit per pixel
    engine::Vector2 picture;
    engine::Vector2 expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScalerCase; failures then print the case name instead of raw bytes.
void PrintTo(const ScalerCase& c, std::ostream* out) { *out << c.name; }

class BGScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(BGScalerTest, ThePictureCoversTheCanvasInItsOwnAspectRatio) {
    const ScalerCase& c = GetParam();
    engine::testing::Harness harness;
    harness.engine().display() = {c.windowWidth, c.windowHeight};
    engine::GameObject& canvas = engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
    canvas.AddComponent<engine::Canvas>();
    if (c.referenceCanvas) canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1920, 1080};
    engine::GameObject& panel = engine::CreateUiObject(canvas, "Panel");
    engine::RectOf(panel).SetAnchors({0, 0}, {1, 1});

    // Created with the default picture size, then told the real one as the loading canvas does.
    auto owned = engine::MakeUiObject("Background");
    // The scaler is added while the object is still detached, so it meets its canvas only at
    // AddChild. No frame is stepped here, so the size must be right straight after that.
    auto& scaler = owned->AddComponent<Common::BGScaler>();
    engine::GameObject& background = panel.AddChild(std::move(owned));
    // Cases with the default size skip this and so test the attaching alone.
    if (c.picture != engine::Vector2{2048, 1024}) {
        scaler.textureOriginSize = c.picture;
        scaler.Scaler();
    }
    EXPECT_EQ(engine::RectOf(background).rect().size(), c.expected);
}

// WidthRoundsUp: height 999 needs width 999 × 1.024 = 1022.976, so 1023. HeightRoundsUp: width
// 1001 needs height 500.5, so 501. The last case is measured in reference units, not window
// pixels: height 1080 needs width 2160.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BGScalerTest,
    ::testing::Values(ScalerCase{"PortraitWindow", 1080, 1920, false, {2048, 1024}, {3840, 1920}},
                      ScalerCase{"WideWindow", 1920, 540, false, {2048, 1024}, {1920, 960}},
                      ScalerCase{"TallPicture", 1920, 1080, false, {1000, 3000}, {1920, 5760}},
                      ScalerCase{"WidthRoundsUp", 500, 999, false, {1024, 1000}, {1023, 999}},
                      ScalerCase{"HeightRoundsUp", 1001, 300, false, {2048, 1024}, {1001, 501}},
                      ScalerCase{"ScaledReferenceCanvas", 1280, 720, true, {2048, 1024}, {2160, 1080}}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

TEST(BGScalerFollowsTheWindow, AResizedWindowOrANewPictureSizeIsCoveredAgainAfterTheFrame) {
    engine::testing::Harness harness;
    harness.engine().display() = {1920, 1080};
    engine::GameObject& canvas = engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& background = engine::CreateUiObject(canvas, "Background");
    auto& scaler = background.AddComponent<Common::BGScaler>();
    scaler.textureOriginSize = {1920, 1080};
    harness.Step();
    EXPECT_EQ(engine::RectOf(background).rect().size(), (engine::Vector2{1920, 1080}));

    harness.engine().display() = {1024, 768};  // full screen on a 4:3 display
    harness.Step();
    // Height 768 needs width 768 × 16 / 9 = 1365.33, rounded up to 1366; fitting the width of 1024
    // instead would leave the height at 576 and uncover part of the canvas.
    EXPECT_EQ(engine::RectOf(background).rect().size(), (engine::Vector2{1366, 768}));
    scaler.textureOriginSize = {1000, 1000};
    harness.Step();
    EXPECT_EQ(engine::RectOf(background).rect().size(), (engine::Vector2{1024, 1024}));
    harness.engine().display() = {1920, 1080};
    scaler.textureOriginSize = {1920, 1080};
    harness.Step();
    EXPECT_EQ(engine::RectOf(background).rect().size(), (engine::Vector2{1920, 1080})) << "and back";
}

TEST(BGScalerOutsideACanvas, LeavesTheRectangleAlone) {
    engine::testing::Harness harness;
    engine::GameObject& root = engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Loose");
    auto owned = engine::MakeUiObject("Background");
    owned->AddComponent<Common::BGScaler>();
    // Set before attaching, so any resize caused by AddChild under this canvas-less root would
    // show.
    engine::RectOf(*owned).SetSizeDelta({10, 20});
    engine::GameObject& background = root.AddChild(std::move(owned));
    EXPECT_EQ(engine::RectOf(background).sizeDelta(), (engine::Vector2{10, 20}));
}

}  // namespace
