/*
 * Checks how `Maplogic` scrolls a row of backgrounds to the left and wraps them round. The fixture
 * builds the component and its rectangles by hand, and the tests then drive it through the static
 * `GameState` and `GameSpeed` and read the positions back after each stretch of frames. Because
 * that state is process-wide, it is reset before and after every test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/minigames/runner/Maplogic.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {
namespace {

// Three backgrounds 1000 wide side by side at 0, 1000 and 2000; one frame is 0.02 s.
class MaplogicTest : public ::testing::Test {
protected:
    MaplogicTest() {
        engine::ResetProcessState();
        harness.engine().display() = {1920, 1080};
        engine::GameObject& canvas =
            GameManager::CreateReferenceCanvas(harness.engine().scenes().GetActiveScene(), "MainCanvas");
        auto& map = canvas.AddComponent<Maplogic>();
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform& rect = engine::RectOf(engine::CreateUiObject(canvas, "Background"));
            // Anchor and pivot both sit on the left edge, so `x` is the background's left side
            // measured from the canvas's left side. At −1000 a background 1000 wide has just left
            // the canvas.
            rect.SetAnchors({0, 0.5f}, {0, 0.5f});
            rect.SetPivot({0, 0.5f});
            rect.SetSizeDelta({1000, 1080});
            rect.SetAnchoredPosition({1000.0f * static_cast<float>(i), 0});
            map.backgrounds.emplace_back(&rect);
        }
        // Widths are taken when the component wakes; the rectangles were sized after that.
        map.imageWidths = {1000, 1000, 1000};
        maplogic = &map;
    }
    ~MaplogicTest() override { engine::ResetProcessState(); }

    std::vector<float> Xs() {
        std::vector<float> xs;
        for (const auto& background : maplogic->backgrounds) xs.push_back(background->anchoredPosition().x);
        return xs;
    }

    engine::testing::Harness harness{{}, 0.02};
    Maplogic* maplogic = nullptr;
};

TEST_F(MaplogicTest, ABackgroundReachingMinusItsWidthJumpsThreeWidthsToTheRight) {
    MiniGameRunStruct_Jump::GameState = true;
    MiniGameRunStruct_Jump::GameSpeed = 50000;  // 1000 a frame
    harness.Step();
    EXPECT_EQ(Xs(), (std::vector<float>{2000, 0, 1000}));  // −1000 → 2000
    // The slower speed makes the second background overshoot: 0 → −600 → −1200. The jump adds 3000
    // to where it really is, giving 1800, so the spacing of 1000 to its neighbours holds. Setting
    // it to a fixed 2000 would open a gap.
    MiniGameRunStruct_Jump::GameSpeed = 30000;             // 600 a frame
    harness.Step();
    EXPECT_EQ(Xs(), (std::vector<float>{1400, -600, 400}));
    harness.Step();
    EXPECT_EQ(Xs(), (std::vector<float>{800, 1800, -200}));  // −1200 → 1800
}

TEST_F(MaplogicTest, BackgroundsStandStillWithoutARunAndRecordTheirWidthsWhenCreated) {
    MiniGameRunStruct_Jump::GameState = false;
    harness.Step(10);
    EXPECT_EQ(Xs(), (std::vector<float>{0, 1000, 2000}));

    engine::GameObject& canvas = harness.Require("MainCanvas");
    engine::GameObject& holder = engine::CreateUiObject(canvas, "Other");
    engine::RectTransform& wide = engine::RectOf(engine::CreateUiObject(canvas, "Wide"));
    wide.SetSizeDelta({1500, 10});
    // The holder is switched off first so that the component wakes after its list is filled. Added
    // to an active object, it would wake with no backgrounds to measure, as in the fixture.
    holder.SetActive(false);
    auto& map = holder.AddComponent<Maplogic>();
    map.backgrounds.emplace_back(&wide);
    holder.SetActive(true);
    EXPECT_EQ(map.imageWidths, (std::vector<float>{1500}));
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::Jump
