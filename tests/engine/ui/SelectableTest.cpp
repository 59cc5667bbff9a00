/*
 * Drives a button with a simulated pointer and keyboard through hover, press, click, selection and
 * disabling, and checks its reported state, its tint and its clicks. SetUp builds the button in a
 * fresh scene and runs a frame, so a test starts with the button already showing Normal. States
 * are read straight after an input, while final button colours are read after Settle, because the
 * tint fades over time. The last test puts a toggle beside the button and follows its change
 * notices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;
using State = Selectable::SelectionState;

// A button that notes every state it is asked to show, as a click-sound button would.
class NotingButton : public Button {
public:
    struct Shown {
        State state;
        bool instant;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;

protected:
    // The base runs first so that the real tint change still happens; the record is appended
    // without filtering, so a repeated transition would show up as an extra entry.
    void DoStateTransition(State state, bool instant) override {
        Button::DoStateTransition(state, instant);
        shown.push_back({state, instant});
    }
};

class SelectableTest : public ::testing::Test {
protected:
    void SetUp() override {
        image = &ui.Panel(*ui.canvasObject, "Button", {0, 0}, {200, 100});
        button = &image->gameObject().AddComponent<NotingButton>();
        button->onClick.AddListener([this] { ++clicks; });
        ui.harness.Step();
    }
    // Runs twice the 0.1 s fade, so the tint has reached its target when the colour is compared
    // exactly.
    void Settle() { ui.harness.RunFor(0.2); }

    int clicks = 0;  // outlives the scene
    UiScene ui;
    Image* image = nullptr;
    NotingButton* button = nullptr;
};

TEST_F(SelectableTest, HoverPressReleaseAndLeaveWalkThroughTheStates) {
    const ColorBlock colors;
    ui.pointer.MoveTo(Screen(0, 0));
    EXPECT_EQ(button->currentSelectionState(), State::Highlighted);
    ui.harness.RunFor(0.05);  // halfway through the 0.1 s fade
    // The fade starts from white, so halfway its red is the mean of 1 and the highlighted red.
    EXPECT_NEAR(image->tintColor().r, (1 + colors.highlightedColor.r) / 2, 0.02);
    Settle();
    EXPECT_EQ(image->tintColor(), colors.highlightedColor);
    EXPECT_EQ(image->color(), Color::White());  // the tint never touches the graphic's own colour

    ui.pointer.Press();
    EXPECT_EQ(button->currentSelectionState(), State::Pressed);
    Settle();
    EXPECT_EQ(image->tintColor(), colors.pressedColor);
    ui.pointer.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), State::Selected);  // a click selects the button
    ui.pointer.MoveTo(Screen(700, 0));
    EXPECT_EQ(button->currentSelectionState(), State::Selected);
    ui.pointer.Click(Screen(700, 0));  // clicking elsewhere deselects
    EXPECT_EQ(button->currentSelectionState(), State::Normal);

    using Shown = NotingButton::Shown;
    // The instant Normal comes from SetUp, the rest from the pointer. Leaving the button while it
    // is selected adds no entry, since the state stays Selected.
    EXPECT_EQ(button->shown, (std::vector<Shown>{{State::Normal, true},
                                                 {State::Highlighted, false},
                                                 {State::Pressed, false},
                                                 {State::Selected, false},
                                                 {State::Normal, false}}));
}

TEST_F(SelectableTest, DisabledButtonShowsDisabledAndIgnoresClicksAndKeys) {
    button->SetInteractable(false);
    EXPECT_EQ(button->currentSelectionState(), State::Disabled);
    // This also leaves the pointer over the button, which the last check relies on.
    ui.pointer.Click(Screen(0, 0));
    ui.keyboard.Press(KeyCode::Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->currentSelectionState(), State::Disabled);
    Settle();
    EXPECT_EQ(image->tintColor(), ColorBlock{}.disabledColor);
    button->SetInteractable(true);
    EXPECT_EQ(button->currentSelectionState(), State::Highlighted);  // the pointer is still over it
}

TEST_F(SelectableTest, CanvasGroupAboveSwitchesInteractionOff) {
    CanvasGroup& group = ui.canvasObject->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    ui.harness.Step();
    EXPECT_EQ(button->currentSelectionState(), State::Disabled);
    ui.pointer.Click(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    ui.harness.Step();
    // The click left the pointer over the button, so the state need not be Normal again; the test
    // asks just that it is no longer Disabled.
    EXPECT_NE(button->currentSelectionState(), State::Disabled);
}

TEST_F(SelectableTest, SubmitFlashesPressedThenReturns) {
    button->Select();
    ui.harness.Step();
    EXPECT_EQ(button->currentSelectionState(), State::Selected);
    ui.keyboard.Press(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
    // The flash is read from the recorded transitions; once it has run out, the button is back at
    // Selected, the state it had before the key.
    EXPECT_EQ(button->shown.back().state, State::Pressed);
    Settle();
    EXPECT_EQ(button->currentSelectionState(), State::Selected);
}

TEST_F(SelectableTest, ToggleFlipsOnClickAndReportsOnlyChanges) {
    Image& box = ui.Panel(*ui.canvasObject, "Toggle", {0, 300}, {60, 60});
    Image& check = ui.Panel(box.gameObject(), "Check", {0, 0}, {40, 40});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // The toggle starts on, so this click turns it off and gives the first notice.
    ui.pointer.Click(box.gameObject());
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(check.tintColor().a, 0);
    // Already off, so nothing is reported. The silent call after it turns the toggle on and must
    // still bring the check mark back.
    toggle.SetIsOn(false);
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(check.tintColor().a, 1);
    // The key reaches the toggle because the click selected it. It goes from on to off, which
    // gives the second false.
    ui.keyboard.Press(KeyCode::Space);
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace engine
