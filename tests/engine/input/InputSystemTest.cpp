/*
 * Feeds events into the input queue and checks what the input system reports frame by frame.
 * Queued events take effect at the next Step; presses, releases, text and movement then last for
 * one frame, while held buttons, the pointer position and an open composition stay until something
 * changes them. A test therefore queues, calls Frame, and reads.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    InputQueue& queue() { return input.queue(); }
    void Frame() { harness.Step(); }

    testing::Harness harness;
    // Bound to the harness's engine, so it has to be declared after the harness.
    InputSystem& input = InputSystem::Of(harness.engine());
};

TEST_F(InputSystemTest, ButtonIsDownForExactlyTheFrameAfterThePress) {
    queue().ButtonDown(0);
    EXPECT_FALSE(input.GetMouseButtonDown(0));  // applied at the next frame, not at once
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the static view sees the same
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    queue().ButtonUp(0);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(InputSystemTest, PressAndReleaseBetweenTwoFramesShowBothInOneFrame) {
    // Neither edge may get lost although the button is up again when the frame reads it.
    queue().ButtonDown(1);
    queue().ButtonUp(1);
    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(7));  // out of range reads as never pressed
}

TEST_F(InputSystemTest, PointerDeltaAndAxes) {
    EXPECT_FALSE(input.mousePresent());
    queue().PointerMoved({100, 100});
    Frame();
    EXPECT_TRUE(input.mousePresent());
    EXPECT_EQ(input.mouseDelta(), Vector2(0, 0));  // entering the window is no movement
    queue().PointerMoved({104, 98});
    queue().PointerMoved({110, 90});
    Frame();
    EXPECT_EQ(input.mousePosition(), Vector2(110, 90));
    // The delta is measured from the last frame's position over both moves: from (100, 100) to
    // (110, 90).
    EXPECT_EQ(input.mouseDelta(), Vector2(10, -10));
    // The axes are a tenth of the delta, and Mouse Y also flips the sign, so -10 becomes 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1.0f);  // moving up the screen is positive
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0);
    EXPECT_THROW(input.GetAxis("Horizontal"), EngineError);

    queue().Wheel({0, 1});
    queue().Wheel({0, 2});
    Frame();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 3));
    // Wheel events in one frame add up, 1 + 2 = 3, and the axis again gives a tenth.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(input.mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputSystemTest, KeysAndTextKeepTheirOrderAndRepeatsAreNotNewPresses) {
    queue().TextInput("a");
    queue().KeyDown(KeyCode::Backspace);
    queue().KeyDown(KeyCode::Backspace, true);
    queue().TextInput("中文");
    Frame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Backspace));
    // inputString joins only the text; the place of Backspace between the two pieces is visible
    // only in keyboardEvents, which a text field needs to delete the right character.
    EXPECT_EQ(input.inputString(), "a中文");
    const auto& events = input.keyboardEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].text, "a");
    EXPECT_EQ(events[1].key, KeyCode::Backspace);
    EXPECT_FALSE(events[1].repeat);
    EXPECT_TRUE(events[2].repeat);
    EXPECT_EQ(events[3].text, "中文");

    // A repeat without a new press leaves the key held but not newly down, and still arrives as a
    // keyboard event.
    queue().KeyDown(KeyCode::Backspace, true);
    Frame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(input.GetKey(KeyCode::Backspace));
    EXPECT_EQ(input.keyboardEvents().size(), 1u);
    EXPECT_EQ(input.inputString(), "");
    queue().KeyUp(KeyCode::Backspace);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Backspace));
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputSystemTest, CompositionLastsUntilCommittedOrCleared) {
    queue().TextEditing("ni", 2);
    Frame();
    EXPECT_EQ(input.compositionString(), "ni");
    EXPECT_EQ(input.compositionCursor(), 2);
    Frame();
    EXPECT_EQ(input.compositionString(), "ni");  // a state, not a one-frame event
    // Committed text ends the composition and appears as ordinary input in the same frame.
    queue().TextInput("你");
    Frame();
    EXPECT_EQ(input.compositionString(), "");
    EXPECT_EQ(input.inputString(), "你");
}

TEST_F(InputSystemTest, TouchPhasesFromBeganToEnded) {
    queue().TouchDown(3, {10, 10});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // Touches are looked up by index, while the finger keeps its own id: finger 3 is touch 0 here.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    queue().TouchMoved(3, {15, 4});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // From (10, 10) to (15, 4).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(5, -6));
    queue().TouchUp(3, {15, 4});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still listed for the one frame that reports Ended; after that its index is
    // out of range and raises.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_THROW(input.GetTouch(0), EngineError);
}

TEST_F(InputSystemTest, TapBetweenTwoFramesIsSeenBeganThenEnded) {
    queue().TouchDown(0, {50, 50});
    queue().TouchUp(0, {50, 50});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // A touch has a single phase per frame, so the release queued with the press is held back
    // until this frame. A mouse button reports both edges at once.
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, LosingFocusLetsGoOfEverything) {
    queue().ButtonDown(0);
    queue().KeyDown(KeyCode::LeftShift);
    queue().TextEditing("zh");
    Frame();
    // Held buttons and keys get a regular release, so code waiting for an up edge sees one
    // although no such event was queued; the open composition is dropped.
    queue().FocusLost();
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(input.anyKey());
    EXPECT_EQ(input.compositionString(), "");
}

}  // namespace
}  // namespace engine
