#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

/// Keys the window reports, independent of the windowing library. Letters and digits
/// follow the US layout position of the key; text typed with it arrives separately as
/// WindowEvent::Kind::TextInput.
// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, Space, Tab, Backspace, Delete, Insert,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftMeta, RightMeta,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma, Period, Slash, BackQuote,
    KeypadEnter, Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
};
// clang-format on

enum class MouseButton { Left = 0, Right = 1, Middle = 2, Back = 3, Forward = 4 };

/// Modifier keys held when a key or pointer event happened.
struct KeyModifiers {
    bool shift = false, control = false, alt = false, meta = false;
    bool operator==(const KeyModifiers&) const = default;
};

/// One thing that happened to the window. Positions are window pixels, y down, in the
/// same pixels as the DrawList (and Engine::display()).
struct WindowEvent {
    enum class Kind {
        PointerMove,  ///< position, delta
        PointerDown,  ///< position, button, clicks
        PointerUp,    ///< position, button
        Wheel,        ///< position, delta (x right, y away from the user: scroll up)
        TouchDown,    ///< position, fingerId
        TouchMove,    ///< position, delta, fingerId
        TouchUp,      ///< position, fingerId
        KeyDown,      ///< key, keyName, repeat, modifiers
        KeyUp,        ///< key, keyName, modifiers
        TextInput,    ///< text: committed UTF-8 text (typed characters, or an IME's result)
        TextEditing,  ///< text: the IME's composition; editStart/editLength its selected part
        Resized,      ///< width, height: the new drawing size
        Exposed,      ///< the window must be drawn again
        FocusGained,
        FocusLost,
        Close,  ///< the user asked to close the window
    };
    Kind kind = Kind::PointerMove;
    Vector2 position;
    Vector2 delta;
    MouseButton button = MouseButton::Left;
    int clicks = 0;
    /// Pointer events the system made up from a touch (the touch events come too).
    bool fromTouch = false;
    std::int64_t fingerId = 0;
    Key key = Key::Unknown;
    std::string keyName;  ///< the key's printable name ("A", "Return", "F11")
    bool repeat = false;
    KeyModifiers modifiers;
    std::string text;
    int editStart = 0;
    int editLength = 0;
    int width = 0;
    int height = 0;
};

}  // namespace engine
