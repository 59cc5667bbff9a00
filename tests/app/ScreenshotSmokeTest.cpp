// Draws the app's screens with SDL's offscreen driver and checks the pictures are
// there. Set VELKIE_SMOKE_SHOTS=/some/folder to keep the PNGs for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>

#include "app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/popup/PopupManager.h"
#include "tests/support/TempDir.h"

namespace {

class ScreenshotSmokeTest : public ::testing::Test {
protected:
    ScreenshotSmokeTest() {
        // Must come before the renderer is made, since SDL reads the variable when it starts its
        // video part. The 1 replaces a value that is already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Points the app's data folder at the test's temporary one, so a run does not touch a
        // user's own data.
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        engine::RendererOptions options;
        options.offscreen = true;
        render = velkie::AttachRenderer(harness.engine(), std::make_unique<engine::Renderer>(options));
        velkie::StartScenes(harness.engine(), {});
    }

    // Saves the frame and returns how much of it is not the clear colour.
    double Shot(const std::string& name) {
        const std::filesystem::path folder = std::getenv("VELKIE_SMOKE_SHOTS")
                                                 ? std::filesystem::path(std::getenv("VELKIE_SMOKE_SHOTS"))
                                                 : data.Path();
        std::filesystem::create_directories(folder);
        // Saved before the pixels are judged, so the picture is there to look at even when the
        // caller's check then fails.
        render->renderer()->SaveScreenshot(folder / (name + ".png"));
        const engine::PixelImage pixels = render->renderer()->ReadPixels();
        std::size_t lit = 0, total = 0;
        // Looks at every 8th pixel in both directions, one in 64: a 1280 by 720 frame gives 160 *
        // 90 = 14,400 samples.
        for (int y = 0; y < pixels.height; y += 8) {
            for (int x = 0; x < pixels.width; x += 8, ++total) {
                const auto pixel = pixels.At(x, y);
                // The channel sum has to pass 30, so a near-black pixel of 10, 10, 10 still counts
                // as unlit.
                if (pixel.r + pixel.g + pixel.b > 30) ++lit;
            }
        }
        return static_cast<double>(lit) / static_cast<double>(total);
    }

    testing_support::TempDir data;
    engine::testing::Harness harness{engine::Platform::ResourceRoots()};
    // Declared after the harness and so destroyed before it, while the engine it is attached to
    // still exists.
    std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(ScreenshotSmokeTest, LogoLoadingAndStartScreens) {
    harness.RunFor(2.5);  // the logo is fading in
    EXPECT_EQ(harness.engine().scenes().GetActiveScene().name(), "Logo");
    EXPECT_GT(Shot("logo"), 0.05);

    ASSERT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Init"; }, 10));
    harness.Step();
    // The share is not checked here; the call only saves the picture.
    Shot("start");

    // A scene whose loading waits for the test keeps the loading screen up.
    std::promise<void> gate;
    // A shared future can be copied, so the loading function holds its own and may wait on it more
    // than once. That wait has to happen off the thread that steps the frames, or the Step below
    // would not return.
    std::shared_future<void> opened = gate.get_future().share();
    harness.engine().scenes().Register({"Slow",
                                        [](engine::Scene& scene) { scene.CreateRoot("Canvas"); },
                                        {[opened](engine::Resources&) { opened.wait(); }}});
    GameManager::LoadingSceneManager switcher("Slow");
    harness.Step(3);
    EXPECT_GT(Shot("loading"), 0.9);  // the illustration covers the window
    // Lets the loading function return; until then the scene Slow cannot become active.
    gate.set_value();
    EXPECT_TRUE(
        harness.RunUntil([&] { return harness.engine().scenes().GetActiveScene().name() == "Slow"; }, 5));
}

TEST_F(ScreenshotSmokeTest, EveryPopup) {
    ASSERT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Init"; }, 10));
    // The same screen without a popup is the baseline for the shots below, because the screen
    // itself is already partly lit.
    const double empty = Shot("before-popups");

    engine::GameObject& message =
        Common::PopupManager::PopMessage("提示", "欢迎回来！今天也一起加油吧。", [] {});
    harness.RunFor(0.5);  // past the opening animation
    // The popup must light at least another tenth of the samples: from a baseline of 0.30 the
    // share has to pass 0.40.
    EXPECT_GT(Shot("popup-message"), empty + 0.1);
    // Taken away before the next popup, which would otherwise be measured together with this one.
    engine::Destroy(message);

    engine::GameObject& dialog = Common::PopupManager::PopDialog(
        "警告", "确定要退出登录吗？", [] {}, [] {});
    harness.RunFor(0.5);
    EXPECT_GT(Shot("popup-dialog"), empty + 0.1);
    engine::Destroy(dialog);

    Common::PopupManager::PopDynamicIsland("信息", "设置已保存");
    harness.RunFor(1.0);
    // Asks only for more than the baseline, without the extra tenth demanded of the message and
    // the dialog.
    EXPECT_GT(Shot("popup-island"), empty);

    Common::PopupManager::ShowLoading loading("正在连接服务器");
    harness.RunFor(0.5);
    EXPECT_GT(Shot("wait-overlay"), empty);
    // Ended only after the shot, since the overlay has to be up while the frame is drawn.
    loading.KillLoading();
}

}  // namespace
