#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/KeyCode.h"

namespace engine {

class GameObject;
class InputQueue;

/// Drives the mouse through the real input queue and event system, one frame per step,
/// for scripted runs and tests. Points are window pixels, y down.
class ScriptedPointer {
public:
    explicit ScriptedPointer(HeadlessRunner& runner, int button = 0);

    /// Moves the pointer and runs a frame.
    void MoveTo(Vector2 windowPixel);
    /// Presses / releases the button where the pointer is and runs a frame.
    void Press();
    void Release();
    /// Moves to the point, presses and releases: three frames.
    void Click(Vector2 windowPixel);
    /// Clicks the centre of the object's rectangle. Raises EngineError when the event system
    /// would not hit the object (or one of its children) there, naming what it hits instead.
    void Click(GameObject& object);
    /// The same for an active object found by name or path.
    void Click(std::string_view nameOrPath);
    /// Presses at `from`, moves to `to` in `steps` equal frames, releases.
    void Drag(Vector2 from, Vector2 to, int steps = 8);
    /// Drags from the centre of the object (which must be hit there) by `by` pixels.
    void Drag(GameObject& object, Vector2 by, int steps = 8);
    /// Turns the wheel over the point (notches, y positive away from the user) and runs a frame.
    void Scroll(Vector2 windowPixel, Vector2 notches);

    Vector2 position() const { return m_position; }

    /// The centre of the object's rectangle in window pixels (layout brought up to date first).
    static Vector2 CenterOf(GameObject& object);
    /// Raises EngineError unless the topmost hit at the point is the object or below it.
    static void RequireHit(GameObject& object, Vector2 windowPixel);
    /// Whether a click at the centre of the active object named so would reach it: it is
    /// shown, and nothing covers it there.
    static bool ClickWouldReach(std::string_view nameOrPath);

private:
    InputQueue& queue();

    HeadlessRunner& m_runner;
    int m_button;
    Vector2 m_position;
};

/// Drives the keyboard and the input method through the input queue, a frame per step.
class ScriptedKeyboard {
public:
    explicit ScriptedKeyboard(HeadlessRunner& runner);

    /// Key down, a frame, key up, a frame.
    void Press(KeyCode key);
    /// Committed text (as typed or chosen in the input method), then a frame.
    void Type(std::string_view utf8);
    /// The input method's composition in progress (empty ends it), then a frame.
    void Compose(std::string_view composition, int cursor = -1);

private:
    InputQueue& queue();

    HeadlessRunner& m_runner;
};

}  // namespace engine
