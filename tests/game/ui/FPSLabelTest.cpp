#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FPSLabel.h"

namespace OBJScripts {
namespace {

FPSLabel& MakeLabel(engine::testing::Harness& harness) {
    engine::GameObject& canvas = engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
    canvas.AddComponent<engine::Canvas>();
    return engine::CreateUiObject(canvas, "FPS").AddComponent<FPSLabel>();
}

TEST(FPSLabelTest, TextListsTheFiguresInShortestFloatForm) {
    // 0.05 s frames are exact in float arithmetic, so every figure is known: the label starts
    // in the first frame (at 0.05 s) and refreshes in the second, having counted two frames.
    engine::testing::Harness harness({}, 0.05);
    FPSLabel& label = MakeLabel(harness);
    harness.Step();
    EXPECT_EQ(label.text(), "");
    harness.Step();
    EXPECT_EQ(label.text(), "FPS: 40 间隔: 0.025 最低帧时间: 0.1\n 平均帧时间: 0.1 设备名称" +
                                engine::Platform::DeviceName() + " 显卡名称：" +
                                engine::Platform::GraphicsDeviceName());
}

TEST(FPSLabelTest, SteadySixtyFramesPerSecondShowsSixtyAndOneSixtieth) {
    engine::testing::Harness harness;
    FPSLabel& label = MakeLabel(harness);
    harness.Step(60);
    EXPECT_NEAR(label.FPS(), 60, 0.01);
    EXPECT_NEAR(label.FrameDeltaTime(), 1.0 / 60, 1e-5);
    EXPECT_EQ(label.text().rfind("FPS: ", 0), 0u);
    // Refreshes come every three or four frames (0.05 s and a float rounding may make it four).
    for (const float perRefresh : {label.LowestFrameTime(), label.AverageFrameTime()}) {
        EXPECT_GE(perRefresh, 3.0f / 60 - 1e-5f);
        EXPECT_LE(perRefresh, 4.0f / 60 + 1e-5f);
    }
}

TEST(FPSLabelTest, FollowsRealTimeNotTheScaledGameClock) {
    engine::testing::Harness harness;
    FPSLabel& label = MakeLabel(harness);
    engine::Time::SetTimeScale(0.25f);
    harness.Step(60);
    EXPECT_NEAR(label.FPS(), 60, 0.01);
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace OBJScripts
