/*
 * Checks a scrollbar's value against what moves it: code, dragging the handle and pressing beside
 * it. The fixture builds one bar and records the reported values, and pointer positions are chosen
 * from the handle's place on the bar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

// A horizontal 400 × 40 bar; the handle covers a fifth of it (x −200 … −120 at value 0).
class ScrollbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = &DefaultControls::CreateScrollbar(*ui.canvasObject, "LoadingProgress", {400, 40});
        bar->onValueChanged.AddListener([this](float value) { changes.push_back(value); });
        ui.harness.Step();
    }

    std::vector<float> changes;  // outlives the scene
    UiScene ui;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollbarTest, ValueStaysInRangeAsAProgressBar) {
    bar->SetValue(0.9f + 0.1f);
    EXPECT_GE(bar->value(), 0.95f);
    bar->SetValue(1.4f);
    EXPECT_EQ(bar->value(), 1);
    // 1.4 is clamped to 1, which the bar already held, so only the first call reports a change.
    EXPECT_EQ(changes.size(), 1u);
    // The handle ends at the right edge.
    EXPECT_FLOAT_EQ(bar->handleRect()->anchorMax().x, 1);
    EXPECT_FLOAT_EQ(bar->handleRect()->anchorMin().x, 0.8f);
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValue) {
    ui.pointer.Drag(Screen(-160, 0), Screen(-80, 0), 4);
    // The handle is 80 wide and can travel 400 − 80 = 320, so moving it 80 gives a quarter.
    EXPECT_NEAR(bar->value(), 80.0f / 320, 1e-5);
    ui.pointer.Drag(Screen(-80, 0), Screen(900, 0), 2);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(ScrollbarTest, PressingBesideTheHandlePagesAndStepsSnap) {
    ui.pointer.Click(Screen(150, 0));
    // A press beside the handle moves by one handle size, 0.2, and does not jump to the pointer.
    EXPECT_NEAR(bar->value(), 0.2f, 1e-6);
    bar->SetNumberOfSteps(5);
    bar->SetValue(0.3f);
    // Five steps lie at 0, 0.25, 0.5, 0.75 and 1; 0.3 goes to the nearest.
    EXPECT_EQ(bar->value(), 0.25f);
}

}  // namespace
}  // namespace engine
