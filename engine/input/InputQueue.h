#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// One raw event from the window backend (or a test), before the frame applies it.
struct InputEvent {
    enum class Kind {
        PointerMoved,
        PointerLeft,
        ButtonDown,
        ButtonUp,
        Wheel,
        KeyDown,
        KeyUp,
        TextInput,
        TextEditing,
        TouchDown,
        TouchMoved,
        TouchUp,
        TouchCanceled,
        FocusLost
    };
    Kind kind = Kind::PointerMoved;
    Vector2 position;  ///< pointer or touch, window pixels, y down; wheel: notches (x right, y away from the
                       ///< user)
    int button = 0;    ///< mouse button 0 left, 1 right, 2 middle; touch: finger id
    KeyCode key = KeyCode::None;
    bool repeat = false;
    std::string text;  ///< committed text or composition, UTF-8
    int cursor = -1;   ///< caret inside the composition, in characters; -1 at its end
};

/// Events waiting for the next frame. The window backend (and tests) report what
/// happened as it happens; the engine applies the whole batch at the start of the
/// next frame, so a press is "down" for exactly that one frame. Main thread only.
class InputQueue {
public:
    void PointerMoved(Vector2 windowPixel);
    /// The pointer left the window: nothing is under it until it moves again.
    void PointerLeft();
    void ButtonDown(int button);
    void ButtonUp(int button);
    /// Wheel notches: y positive when turned away from the user (scrolling up), x to the right.
    void Wheel(Vector2 notches);
    /// `repeat` marks auto-repeat while the key is held: it counts for text editing, not as a new press.
    void KeyDown(KeyCode key, bool repeat = false);
    void KeyUp(KeyCode key);
    /// Text committed by the keyboard or the input method.
    void TextInput(std::string utf8);
    /// The input method's composition in progress (empty when it ends), caret in characters.
    void TextEditing(std::string composition, int cursor = -1);
    void TouchDown(int fingerId, Vector2 windowPixel);
    void TouchMoved(int fingerId, Vector2 windowPixel);
    void TouchUp(int fingerId, Vector2 windowPixel);
    void TouchCanceled(int fingerId);
    /// The window lost the keyboard focus: every held key and button is let go.
    void FocusLost();

    bool empty() const { return m_events.empty(); }
    /// The waiting events in order; the queue is empty afterwards.
    std::vector<InputEvent> Take();

private:
    void Push(InputEvent event) { m_events.push_back(std::move(event)); }

    std::vector<InputEvent> m_events;
};

}  // namespace engine
