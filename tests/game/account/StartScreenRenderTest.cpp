#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/OffscreenRenderer.h"
#include "tests/game/account/StartSceneFixture.h"

namespace {

using startscreen_test::StartSceneFixture;

// Draws the start scene on SDL's offscreen driver at half the reference resolution. Set
// VELKIE_SMOKE_SHOTS=/some/folder to keep the pictures.
class StartScreenRenderTest : public ::testing::Test, protected StartSceneFixture {
protected:
    StartScreenRenderTest()
        : render(harness.engine(),
                 std::make_unique<engine::Renderer>(engine::render_testing::Offscreen(960, 540))) {
        render.AddOverlayCollector([this](engine::DrawList& list) {
            engine::CollectCanvasDrawCommands(harness.engine().scenes().GetActiveScene(), list);
        });
    }

    void Keep(const std::string& name) {
        if (const char* folder = std::getenv("VELKIE_SMOKE_SHOTS")) {
            std::filesystem::create_directories(folder);
            render.renderer()->SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
        }
    }
    /// The pixel `offset` reference units right of the centre of an element.
    engine::PixelImage::Pixel PixelAt(std::string_view path, float offset = 0) {
        const engine::PixelRect bounds = engine::RectOf(harness.Require(path)).WorldBounds();
        const engine::PixelImage pixels = render.renderer()->ReadPixels();
        const float scale = static_cast<float>(pixels.width) / harness.engine().display().width;
        const float unit = static_cast<float>(harness.engine().display().width) / 1920;
        return pixels.At(static_cast<int>((bounds.x + bounds.width / 2 + offset * unit) * scale),
                         static_cast<int>((bounds.y + bounds.height / 2) * scale));
    }
    /// The pixel at a point of the 1920 × 1080 reference screen (y down).
    engine::PixelImage::Pixel ReferencePixel(float x, float y) {
        const engine::PixelImage pixels = render.renderer()->ReadPixels();
        return pixels.At(static_cast<int>(x * pixels.width / 1920),
                         static_cast<int>(y * pixels.height / 1080));
    }
    /// Lilac and violet: red and blue over green, unlike the sky and the grass around.
    static bool Lilac(engine::PixelImage::Pixel pixel) {
        return pixel.r > pixel.g + 12 && pixel.b > pixel.g + 30;
    }

    engine::RenderSystem render;
};

TEST_F(StartScreenRenderTest, TheStartButtonIsDrawnAndTheInstructionsDimTheScreenBelowThem) {
    Store().SetValue("UserInfo", "IsReadInstructions", "True");
    EnterStartScene();
    harness.RunFor(2.6);
    Keep("start-screen");
    // Beside the label, inside the button.
    const auto button = PixelAt("Canvas/StartGame/StartButton", -150);
    EXPECT_TRUE(Lilac(button)) << int(button.r) << ' ' << int(button.g) << ' ' << int(button.b);
    // Right of the instructions card, which leaves this strip of the screen to its backdrop.
    const auto sky = ReferencePixel(1800, 560);
    EXPECT_FALSE(Lilac(sky)) << int(sky.r) << ' ' << int(sky.g) << ' ' << int(sky.b);

    Store().Delete("UserInfo", "IsReadInstructions");
    EnterStartScene();
    harness.RunFor(2.6);
    Keep("start-screen-instructions");
    const auto dimmed = ReferencePixel(1800, 560);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, sky.r + sky.g + sky.b - 150) << "under the popup's backdrop";
}

}  // namespace
