/*
 * Moves a slider by pointer and by code, and checks its value, its change notices and where its
 * handle and fill end up. With the handle's centre travelling from −180 to 180, a pointer at x
 * stands for (x + 180) / 360 of the range. The changes list gathers the notices, and tests clear
 * it when their own set-up calls would add to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

// A 400 × 40 slider centred on the canvas: its handle slides over x = −180 … 180.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider = &DefaultControls::CreateSlider(*ui.canvasObject, "Slider", {400, 40});
        slider->onValueChanged.AddListener([this](float value) { changes.push_back(value); });
        ui.harness.Step();
    }

    std::vector<float> changes;  // outlives the scene
    UiScene ui;
    Slider* slider = nullptr;
};

TEST_F(SliderTest, PressJumpsToThePointerAndDragFollowsIt) {
    ui.pointer.MoveTo(Screen(0, 0));
    ui.pointer.Press();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // (90 + 180) / 360 = 0.75; the 5 units of height make no difference to a horizontal slider.
    ui.pointer.MoveTo(Screen(90, 5));
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    ui.pointer.MoveTo(Screen(400, 0));  // beyond the end
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ui.pointer.MoveTo(Screen(-90, 0));
    ui.pointer.Release();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // One notice for each new value: the release at −90 adds none after the move there.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.75f, 1.0f, 0.25f}));
    // The handle sits at the value, the fill reaches it.
    EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.25f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheGrip) {
    slider->SetValue(0.5f);
    changes.clear();
    // At value 0.5 the handle's centre is at x = 0, so this press is 6 units off centre and must
    // not make the value jump.
    ui.pointer.MoveTo(Screen(6, 0));  // on the handle, right of its centre
    ui.pointer.Press();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(changes.empty());
    ui.pointer.MoveTo(Screen(42, 0));
    // The 6 unit grip is kept: the centre goes to 42 − 6 = 36, and (36 + 180) / 360 = 0.6.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5);
    ui.pointer.Release();
}

TEST_F(SliderTest, RangeWholeNumbersAndClamping) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // (−60 + 180) / 360 of 10 is 3.33, which whole numbers bring to 3.
    ui.pointer.Click(Screen(-60, 0));  // a third of the way
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(100);
    EXPECT_EQ(slider->value(), 10);
    changes.clear();
    slider->SetValue(10);  // unchanged: no notice
    slider->SetValueWithoutNotify(4);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(SliderTest, DraggingTheHandleObjectByAnOffset) {
    slider->SetValue(0.5f);
    ui.pointer.Drag(slider->handleRect()->gameObject(), {-90, 0}, 3);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5);
}

TEST_F(SliderTest, DisabledSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    // Without the disabling, the press at the centre alone would have set 0.5.
    ui.pointer.Drag(Screen(0, 0), Screen(150, 0));
    EXPECT_EQ(slider->value(), 0);
}

}  // namespace
}  // namespace engine
