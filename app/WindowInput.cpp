/*
 * Passes window events on to the input queue, one call or two for each kind handled here. Pointer
 * and touch events carry their position over unchanged, while keys first go through a translation
 * from the window's key set to the engine's key codes. A key without a counterpart becomes
 * KeyCode::None and is dropped before it reaches the queue. Nothing is stored here, so the queue
 * sees events in the order in which the caller hands them over.
 */
#include "app/WindowInput.h"

#include "engine/input/InputQueue.h"
#include "engine/render/WindowEvent.h"

namespace velkie {
namespace {

using engine::Key;
using engine::KeyCode;

// Letters, digits and F1 to F12 are mapped as whole ranges by arithmetic, the remaining keys one
// by one in the switch.
KeyCode Translate(Key key) {
    // Keeps a key's distance from the start of its range: Key::C lies 2 after Key::A, so the
    // result is KeyCode::A + 2. This holds only while both enums list the range without gaps and
    // in the same order.
    const auto offset = [](Key key, Key first, KeyCode firstCode) {
        return static_cast<KeyCode>(static_cast<int>(firstCode) +
                                    (static_cast<int>(key) - static_cast<int>(first)));
    };
    if (key >= Key::A && key <= Key::Z) return offset(key, Key::A, KeyCode::A);
    if (key >= Key::Digit0 && key <= Key::Digit9) return offset(key, Key::Digit0, KeyCode::Alpha0);
    if (key >= Key::F1 && key <= Key::F12) return offset(key, Key::F1, KeyCode::F1);
    switch (key) {
        case Key::Escape:
            return KeyCode::Escape;
        case Key::Enter:
            return KeyCode::Return;
        case Key::KeypadEnter:
            return KeyCode::KeypadEnter;
        case Key::Space:
            return KeyCode::Space;
        case Key::Tab:
            return KeyCode::Tab;
        case Key::Backspace:
            return KeyCode::Backspace;
        case Key::Delete:
            return KeyCode::Delete;
        case Key::Insert:
            return KeyCode::Insert;
        case Key::Left:
            return KeyCode::LeftArrow;
        case Key::Right:
            return KeyCode::RightArrow;
        case Key::Up:
            return KeyCode::UpArrow;
        case Key::Down:
            return KeyCode::DownArrow;
        case Key::Home:
            return KeyCode::Home;
        case Key::End:
            return KeyCode::End;
        case Key::PageUp:
            return KeyCode::PageUp;
        case Key::PageDown:
            return KeyCode::PageDown;
        case Key::LeftShift:
            return KeyCode::LeftShift;
        case Key::RightShift:
            return KeyCode::RightShift;
        case Key::LeftControl:
            return KeyCode::LeftControl;
        case Key::RightControl:
            return KeyCode::RightControl;
        case Key::LeftAlt:
            return KeyCode::LeftAlt;
        case Key::RightAlt:
            return KeyCode::RightAlt;
        case Key::Minus:
            return KeyCode::Minus;
        case Key::Equals:
            return KeyCode::Equals;
        case Key::Comma:
            return KeyCode::Comma;
        case Key::Period:
            return KeyCode::Period;
        case Key::Slash:
            return KeyCode::Slash;
        case Key::Semicolon:
            return KeyCode::Semicolon;
        case Key::Quote:
            return KeyCode::Quote;
        case Key::LeftBracket:
            return KeyCode::LeftBracket;
        case Key::RightBracket:
            return KeyCode::RightBracket;
        case Key::Backslash:
            return KeyCode::Backslash;
        case Key::BackQuote:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

// The enum's numeric value is the button index, so reordering engine::MouseButton would change
// which button the queue is told about.
int ButtonIndex(engine::MouseButton button) { return static_cast<int>(button); }

}  // namespace

void ForwardWindowEvent(const engine::WindowEvent& event, engine::InputQueue& input) {
    using Kind = engine::WindowEvent::Kind;
    switch (event.kind) {
        case Kind::PointerMove:
            input.PointerMoved(event.position);
            break;
        case Kind::PointerDown:
            // The position goes first, so that the queue already knows where the pointer is when
            // it hears of the button, even if no separate move event came before.
            input.PointerMoved(event.position);
            input.ButtonDown(ButtonIndex(event.button));
            break;
        case Kind::PointerUp:
            input.PointerMoved(event.position);
            input.ButtonUp(ButtonIndex(event.button));
            break;
        case Kind::Wheel:
            input.Wheel(event.delta);
            break;
        case Kind::TouchDown:
            input.TouchDown(event.fingerId, event.position);
            break;
        case Kind::TouchMove:
            input.TouchMoved(event.fingerId, event.position);
            break;
        case Kind::TouchUp:
            input.TouchUp(event.fingerId, event.position);
            break;
        case Kind::KeyDown:
            // Unlike a release, a press also hands over the repeat flag, which lets the queue tell
            // a held key from a new press.
            if (const KeyCode key = Translate(event.key); key != KeyCode::None)
                input.KeyDown(key, event.repeat);
            break;
        case Kind::KeyUp:
            if (const KeyCode key = Translate(event.key); key != KeyCode::None) input.KeyUp(key);
            break;
        case Kind::TextInput:
            input.TextInput(event.text);
            break;
        case Kind::TextEditing:
            input.TextEditing(event.text, event.editStart);
            break;
        case Kind::FocusLost:
            input.FocusLost();
            break;
        // Kinds not listed above are ignored.
        default:
            break;
    }
}

}  // namespace velkie
