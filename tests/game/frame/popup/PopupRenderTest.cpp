/*
 * Renders pop-ups into an offscreen image and compares single pixels with the colours of PopupArt.
 * The fixture connects the canvas drawing of the active scene to the renderer and covers the scene
 * in green, so a translucent layer shows as a blend and untouched areas stay pure green. Tests let
 * the opening run out and then sample points chosen from the layout, halved because the image is
 * 960 × 540.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupManager.h"
#include "tests/engine/render/OffscreenRenderer.h"
#include "tests/game/frame/popup/PopupTestScene.h"

namespace {

using Common::PopupManager;
using popuptest::PopupScene;

// Draws the popups on SDL's offscreen driver over a scene painted green, at half the
// reference resolution.
class PopupRenderTest : public ::testing::Test {
protected:
    PopupRenderTest()
        : render(scene.harness.engine(),
                 std::make_unique<engine::Renderer>(engine::render_testing::Offscreen(960, 540))) {
        // The scene is looked up when drawing happens, so pop-ups created later in a test are
        // drawn too.
        render.AddOverlayCollector([this](engine::DrawList& list) {
            engine::CollectCanvasDrawCommands(scene.harness.engine().scenes().GetActiveScene(), list);
        });
        engine::GameObject& ground = engine::CreateUiObject(*scene.sceneCanvas, "Ground");
        // Anchors at opposite corners with no extra size make the ground fill its canvas.
        engine::RectOf(ground).SetAnchors({0, 0}, {1, 1});
        engine::RectOf(ground).SetSizeDelta({0, 0});
        ground.AddComponent<engine::Image>().SetColor({0, 1, 0, 1});
    }
    std::tuple<int, int, int> Pixel(int x, int y) {
        const auto p = render.renderer()->ReadPixels().At(x, y);
        return {p.r, p.g, p.b};
    }
    static std::tuple<int, int, int> Rgb(engine::Color color) {
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 × 255 + 0.5 gives 128.
        return {static_cast<int>(color.r * 255 + 0.5f), static_cast<int>(color.g * 255 + 0.5f),
                static_cast<int>(color.b * 255 + 0.5f)};
    }
    /// A colour drawn over the green ground.
    static std::tuple<int, int, int> OverGreen(engine::Color color) {
        // Ordinary alpha blending over (0, 1, 0): black at alpha 0.5 would give a green of 0.5, so
        // 128.
        return Rgb({color.r * color.a, color.g * color.a + (1 - color.a), color.b * color.a, 1});
    }
    // Allows a difference of 3 out of 255 per channel, enough for rounding in the blend.
    static void ExpectNear(std::tuple<int, int, int> actual, std::tuple<int, int, int> expected) {
        EXPECT_NEAR(std::get<0>(actual), std::get<0>(expected), 3);
        EXPECT_NEAR(std::get<1>(actual), std::get<1>(expected), 3);
        EXPECT_NEAR(std::get<2>(actual), std::get<2>(expected), 3);
    }

    // Declared before render, whose initialiser uses the scene's engine, and therefore also
    // destroyed after it.
    PopupScene scene;
    engine::RenderSystem render;
};

TEST_F(PopupRenderTest, AMessageDimsTheSceneAndDrawsItsPanelAboveIt) {
    PopupManager::PopMessage("提示", "网络连接失败，请检查网络后重试。", [] {});
    scene.harness.RunFor(0.5);
    ExpectNear(Pixel(10, 10), OverGreen(Common::PopupArt::Dim));
    // Panel 960 × 600 and its title bar 112 high, at half size, centred.
    ExpectNear(Pixel(300, 390), Rgb(Common::PopupArt::Cream));
    // The halved panel spans x 240 to 720 and y 120 to 420, its bar y 120 to 176: this point is in
    // the bar, the one before it below.
    ExpectNear(Pixel(300, 140), Rgb(Common::PopupArt::Lilac));
}

TEST_F(PopupRenderTest, TheIslandSitsAtTheTopAndLeavesTheRestOfTheSceneAlone) {
    PopupManager::PopDynamicIsland("恭喜", "达成第一个里程碑");
    scene.harness.RunFor(0.5);
    ExpectNear(Pixel(10, 500), {0, 255, 0});
    // The pill, 760 × 128 and 36 below the top edge, at half size.
    ExpectNear(Pixel(300, 30), OverGreen(Common::PopupArt::IslandFill));
}

}  // namespace
