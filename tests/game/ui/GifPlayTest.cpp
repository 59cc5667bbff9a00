#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GifPlay.h"
#include "tests/support/TempDir.h"

namespace OBJScripts {
namespace {

namespace fs = std::filesystem;

// Loading frames whose width is their number, so the picture shown tells which frame it is.
void WriteFrames(const fs::path& root, int first, int last) {
    const fs::path folder = root / "Texture2D" / "Loading";
    fs::create_directories(folder);
    for (int frame = first; frame <= last; ++frame) {
        std::ofstream(folder / (std::to_string(frame) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << frame << "\" height=\"4\"></svg>";
    }
}

// The numbers GifPlay shows: 1 … 60, then 1 again at the wrap, and from there on the same.
std::vector<int> ExpectedFrames(std::size_t count) {
    std::vector<int> frames;
    for (int n = 1; frames.size() < count; n = n == GifPlay::kFrameCount ? 0 : n + 1) {
        frames.push_back(n == 0 ? 1 : n);
    }
    return frames;
}

class GifPlayTest : public ::testing::Test {
protected:
    // The frames are process-wide: every test starts and ends without them.
    void SetUp() override {
        GifPlay::ReleaseLoadingImg();
        engine::Debug::SetEcho(false);  // the expected errors stay off the console
    }
    void TearDown() override {
        engine::Debug::SetEcho(true);
        GifPlay::ReleaseLoadingImg();
    }

    struct Scene {
        explicit Scene(const fs::path& root, double frameSeconds = 1.0 / 60) : harness({root}, frameSeconds) {
            canvas = &engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        GifPlay& Animation(const std::string& name = "Loading") {
            engine::GameObject& object = engine::CreateUiObject(*canvas, name);
            image = &object.AddComponent<engine::Image>();
            return object.AddComponent<GifPlay>();
        }
        // The frame number the image shows (0: no picture).
        int Shown() const { return image->sprite() ? image->sprite()->width : 0; }

        engine::testing::Harness harness;
        engine::GameObject* canvas = nullptr;
        engine::Image* image = nullptr;
    };

    testing_support::TempDir resources;
};

TEST_F(GifPlayTest, ShowsOneToSixtyThenOneTwiceAtEveryWrap) {
    WriteFrames(resources.Path(), 1, 60);
    Scene scene(resources.Path());
    scene.Animation();

    std::vector<int> shown{scene.Shown()};
    for (int step = 0; step < 150; ++step) {
        scene.harness.Step();
        shown.push_back(scene.Shown());
    }
    EXPECT_EQ(shown, ExpectedFrames(shown.size()));
    EXPECT_TRUE(GifPlay::LoadingImgLoaded());
    EXPECT_EQ(GifPlay::LoadingImg[0], nullptr);
}

TEST_F(GifPlayTest, WaitsAHundredthOfASecondOfGameTimeBetweenFrames) {
    WriteFrames(resources.Path(), 1, 60);
    // 1/256 s frames: 0.01 s has passed on the third frame after each change.
    Scene scene(resources.Path(), 1.0 / 256);
    scene.Animation();
    std::vector<int> shown;
    for (int step = 0; step < 9; ++step) {
        scene.harness.Step();
        shown.push_back(scene.Shown());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2, 2, 3, 3, 3, 4}));
}

TEST_F(GifPlayTest, DisablingHoldsTheFrameAndEnablingGoesOnFromThere) {
    WriteFrames(resources.Path(), 1, 60);
    Scene scene(resources.Path());
    GifPlay& gif = scene.Animation();
    scene.harness.Step(9);
    ASSERT_EQ(scene.Shown(), 10);

    gif.SetEnabled(false);
    scene.harness.Step(30);
    EXPECT_EQ(scene.Shown(), 10);
    EXPECT_EQ(gif.index, 11);

    gif.SetEnabled(true);
    EXPECT_EQ(scene.Shown(), 11);
    scene.harness.Step();
    EXPECT_EQ(scene.Shown(), 12);

    // Stopped by its object going inactive too, and still not reset.
    gif.gameObject().SetActive(false);
    scene.harness.Step(5);
    gif.gameObject().SetActive(true);
    EXPECT_EQ(scene.Shown(), 13);
}

TEST_F(GifPlayTest, ResumesAtTheWrapWhenStoppedAfterFrameSixty) {
    WriteFrames(resources.Path(), 1, 60);
    Scene scene(resources.Path());
    GifPlay& gif = scene.Animation();
    scene.harness.Step(59);
    ASSERT_EQ(scene.Shown(), 60);
    gif.SetEnabled(false);
    gif.SetEnabled(true);
    EXPECT_EQ(scene.Shown(), 1);
    scene.harness.Step();
    EXPECT_EQ(scene.Shown(), 1);
    scene.harness.Step();
    EXPECT_EQ(scene.Shown(), 2);
}

TEST_F(GifPlayTest, FramesAreLoadedOnceForTheWholeProcess) {
    WriteFrames(resources.Path(), 1, 60);
    {
        Scene first(resources.Path());
        first.Animation();
    }
    fs::remove_all(resources.Path() / "Texture2D");

    // A new engine without the files still animates with the frames already loaded.
    engine::LogCapture log;
    Scene second(resources.Path());
    second.Animation();
    second.harness.Step(4);
    EXPECT_EQ(second.Shown(), 5);
    EXPECT_FALSE(log.Contains("GifPlay", engine::LogLevel::Error));
}

TEST_F(GifPlayTest, MissingFramesAreLoggedOnceAndSkipped) {
    WriteFrames(resources.Path(), 1, 3);
    engine::LogCapture log;
    Scene scene(resources.Path());
    GifPlay& gif = scene.Animation();
    EXPECT_TRUE(log.Contains("57 of 60 loading frames", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Texture2D/Loading/4", engine::LogLevel::Error));

    std::vector<int> shown{scene.Shown()};
    for (int step = 0; step < 62; ++step) {
        scene.harness.Step();
        shown.push_back(scene.Shown());
    }
    // Frames 4 … 60 are missing: the third stays up until the wrap.
    std::vector<int> expected{1, 2};
    expected.insert(expected.end(), 58, 3);
    expected.insert(expected.end(), {1, 1, 2});
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(GifPlay::LoadingImgLoaded());

    // Frames that turn up later are picked up at the next enable.
    WriteFrames(resources.Path(), 4, 60);
    gif.SetEnabled(false);
    gif.SetEnabled(true);
    EXPECT_TRUE(GifPlay::LoadingImgLoaded());
}

TEST_F(GifPlayTest, WithoutAnImageItReportsTheObject) {
    WriteFrames(resources.Path(), 1, 60);
    Scene scene(resources.Path());
    engine::LogCapture log;
    engine::GameObject& object = engine::CreateUiObject(*scene.canvas, "Bare");
    object.AddComponent<GifPlay>();
    EXPECT_TRUE(log.Contains("needs an Image"));
    EXPECT_TRUE(log.Contains("Bare"));
    scene.harness.Step(3);
}

}  // namespace
}  // namespace OBJScripts
