/*
 * Turns raw SDL events into the engine's WindowEvent and maps key codes in both directions through
 * one table. Translate picks a case by event type, starts from Make, and fills in the fields that
 * kind of event needs; window events go on to TranslateWindow. Pointer and touch positions leave
 * here in drawing pixels, worked out from the PixelScale the caller passes in. Event types without
 * a case give nullopt. The code keeps no state of its own, but some cases ask SDL for its current
 * keyboard or mouse state.
 */
#include "engine/render/sdl/EventTranslation.h"

#include <utility>

namespace engine::sdl {
namespace {

// clang-format off
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_a, Key::A}, {SDLK_b, Key::B}, {SDLK_c, Key::C}, {SDLK_d, Key::D}, {SDLK_e, Key::E},
    {SDLK_f, Key::F}, {SDLK_g, Key::G}, {SDLK_h, Key::H}, {SDLK_i, Key::I}, {SDLK_j, Key::J},
    {SDLK_k, Key::K}, {SDLK_l, Key::L}, {SDLK_m, Key::M}, {SDLK_n, Key::N}, {SDLK_o, Key::O},
    {SDLK_p, Key::P}, {SDLK_q, Key::Q}, {SDLK_r, Key::R}, {SDLK_s, Key::S}, {SDLK_t, Key::T},
    {SDLK_u, Key::U}, {SDLK_v, Key::V}, {SDLK_w, Key::W}, {SDLK_x, Key::X}, {SDLK_y, Key::Y},
    {SDLK_z, Key::Z},
    {SDLK_0, Key::Digit0}, {SDLK_1, Key::Digit1}, {SDLK_2, Key::Digit2}, {SDLK_3, Key::Digit3},
    {SDLK_4, Key::Digit4}, {SDLK_5, Key::Digit5}, {SDLK_6, Key::Digit6}, {SDLK_7, Key::Digit7},
    {SDLK_8, Key::Digit8}, {SDLK_9, Key::Digit9},
    {SDLK_F1, Key::F1}, {SDLK_F2, Key::F2}, {SDLK_F3, Key::F3}, {SDLK_F4, Key::F4}, {SDLK_F5, Key::F5},
    {SDLK_F6, Key::F6}, {SDLK_F7, Key::F7}, {SDLK_F8, Key::F8}, {SDLK_F9, Key::F9}, {SDLK_F10, Key::F10},
    {SDLK_F11, Key::F11}, {SDLK_F12, Key::F12},
    {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_SPACE, Key::Space}, {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_INSERT, Key::Insert},
    {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home}, {SDLK_END, Key::End}, {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl}, {SDLK_LALT, Key::LeftAlt}, {SDLK_RALT, Key::RightAlt},
    {SDLK_LGUI, Key::LeftMeta}, {SDLK_RGUI, Key::RightMeta},
    {SDLK_MINUS, Key::Minus}, {SDLK_EQUALS, Key::Equals}, {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_RIGHTBRACKET, Key::RightBracket}, {SDLK_BACKSLASH, Key::Backslash}, {SDLK_SEMICOLON, Key::Semicolon},
    {SDLK_QUOTE, Key::Quote}, {SDLK_COMMA, Key::Comma}, {SDLK_PERIOD, Key::Period}, {SDLK_SLASH, Key::Slash},
    {SDLK_BACKQUOTE, Key::BackQuote},
    {SDLK_KP_ENTER, Key::KeypadEnter}, {SDLK_KP_0, Key::Keypad0}, {SDLK_KP_1, Key::Keypad1},
    {SDLK_KP_2, Key::Keypad2}, {SDLK_KP_3, Key::Keypad3}, {SDLK_KP_4, Key::Keypad4}, {SDLK_KP_5, Key::Keypad5},
    {SDLK_KP_6, Key::Keypad6}, {SDLK_KP_7, Key::Keypad7}, {SDLK_KP_8, Key::Keypad8}, {SDLK_KP_9, Key::Keypad9},
    {SDLK_KP_PLUS, Key::KeypadPlus}, {SDLK_KP_MINUS, Key::KeypadMinus}, {SDLK_KP_MULTIPLY, Key::KeypadMultiply},
    {SDLK_KP_DIVIDE, Key::KeypadDivide}, {SDLK_KP_PERIOD, Key::KeypadPeriod},
};
// clang-format on

KeyModifiers ModifiersOf(Uint16 state) {
    // Each KMOD mask joins the left and right key bits, so either Shift key, or both, sets shift.
    KeyModifiers modifiers;
    modifiers.shift = (state & KMOD_SHIFT) != 0;
    modifiers.control = (state & KMOD_CTRL) != 0;
    modifiers.alt = (state & KMOD_ALT) != 0;
    modifiers.meta = (state & KMOD_GUI) != 0;
    return modifiers;
}

MouseButton ButtonOf(Uint8 button) {
    // The left button has no case of its own: it falls to the default, as does a button number
    // beyond SDL's five named ones.
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_X1:
            return MouseButton::Back;
        case SDL_BUTTON_X2:
            return MouseButton::Forward;
        default:
            return MouseButton::Left;
    }
}

WindowEvent Make(WindowEvent::Kind kind) {
    // Fields other than kind keep WindowEvent's defaults, so a case sets only what its SDL event
    // supplies.
    WindowEvent event;
    event.kind = kind;
    return event;
}

std::optional<WindowEvent> TranslateWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
        // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, and RESIZED
        // only in addition to it. Handling this one alone reports each change once.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            WindowEvent event = Make(WindowEvent::Kind::Resized);
            event.width = window.data1;
            event.height = window.data2;
            return event;
        }
        case SDL_WINDOWEVENT_EXPOSED:
            return Make(WindowEvent::Kind::Exposed);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Make(WindowEvent::Kind::FocusGained);
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return Make(WindowEvent::Kind::FocusLost);
        case SDL_WINDOWEVENT_CLOSE:
            return Make(WindowEvent::Kind::Close);
        default:
            return std::nullopt;
    }
}

}  // namespace

Key KeyFromKeycode(SDL_Keycode keycode) {
    // A linear search through the table; a key code without an entry becomes Key::Unknown.
    for (const auto& [sdlKey, key] : kKeys) {
        if (sdlKey == keycode) return key;
    }
    return Key::Unknown;
}

SDL_Keycode KeycodeFromKey(Key key) {
    // The same table read the other way. Each Key stands in it once, so a listed key code survives
    // the trip to Key and back. An entry that repeats a Key would be passed over here, since the
    // first match wins.
    for (const auto& [sdlKey, ours] : kKeys) {
        if (ours == key) return sdlKey;
    }
    return SDLK_UNKNOWN;
}

std::optional<WindowEvent> Translate(const SDL_Event& event, const PixelScale& scale) {
    // Mouse coordinates arrive in window units. With a scale of 2 in both directions, (100, 50)
    // becomes pixel (200, 100).
    const auto at = [&](float x, float y) { return Vector2{x * scale.x, y * scale.y}; };
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            WindowEvent out = Make(WindowEvent::Kind::PointerMove);
            out.position = at(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // Relative motion is scaled like the position, so that summed deltas stay in step with
            // the positions.
            out.delta = at(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel));
            // SDL can make mouse events out of touches and marks them with this id. The flag lets
            // a receiver tell them from a real mouse, as the same touch may also arrive as a
            // finger event.
            out.fromTouch = event.motion.which == SDL_TOUCH_MOUSEID;
            // SDL's motion and button events carry no modifiers, so the state is read while
            // translating, not as it was when the event was queued.
            out.modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
            return out;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            WindowEvent out = Make(event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                                                     : WindowEvent::Kind::PointerUp);
            out.position = at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            out.button = ButtonOf(event.button.button);
            out.clicks = event.button.clicks;
            out.fromTouch = event.button.which == SDL_TOUCH_MOUSEID;
            out.modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
            return out;
        }
        case SDL_MOUSEWHEEL: {
            WindowEvent out = Make(WindowEvent::Kind::Wheel);
            // A flipped direction means SDL reports the opposite sign: a preciseY of -1 becomes 1
            // here, so receivers need not know about the setting.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Wheel steps, possibly fractional, and not pixels: the display scale is deliberately
            // not applied.
            out.delta = {event.wheel.preciseX * flip, event.wheel.preciseY * flip};
            int x = 0, y = 0;
            // The pointer position is asked for separately, in window units, and so goes through
            // the same scaling as mouse events.
            SDL_GetMouseState(&x, &y);
            out.position = at(static_cast<float>(x), static_cast<float>(y));
            out.fromTouch = event.wheel.which == SDL_TOUCH_MOUSEID;
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            WindowEvent out = Make(event.type == SDL_FINGERDOWN ? WindowEvent::Kind::TouchDown
                                   : event.type == SDL_FINGERUP ? WindowEvent::Kind::TouchUp
                                                                : WindowEvent::Kind::TouchMove);
            // Touch coordinates are fractions of the window.
            out.position = {event.tfinger.x * scale.outputWidth, event.tfinger.y * scale.outputHeight};
            // Movement is a fraction of the window too, so it is multiplied by the output size and
            // not by scale.x and scale.y: a dx of 0.25 on an output 800 pixels wide is 200 pixels.
            out.delta = {event.tfinger.dx * scale.outputWidth, event.tfinger.dy * scale.outputHeight};
            out.fingerId = static_cast<std::int64_t>(event.tfinger.fingerId);
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            WindowEvent out =
                Make(event.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp);
            // The key code follows the keyboard layout, unlike a scancode. A key missing from the
            // table is still reported, as Key::Unknown with SDL's name for it.
            out.key = KeyFromKeycode(event.key.keysym.sym);
            out.keyName = SDL_GetKeyName(event.key.keysym.sym);
            out.repeat = event.key.repeat != 0;
            // Key events carry their own modifiers, so these match the moment of the key press
            // even if the event waited in the queue.
            out.modifiers = ModifiersOf(event.key.keysym.mod);
            return out;
        }
        case SDL_TEXTINPUT: {
            WindowEvent out = Make(WindowEvent::Kind::TextInput);
            out.text = event.text.text;
            return out;
        }
        case SDL_TEXTEDITING: {
            WindowEvent out = Make(WindowEvent::Kind::TextEditing);
            out.text = event.edit.text;
            out.editStart = event.edit.start;
            out.editLength = event.edit.length;
            return out;
        }
        // SDL's form for long compositions. It yields the same kind as the plain form, so
        // receivers handle one event.
        case SDL_TEXTEDITING_EXT: {
            WindowEvent out = Make(WindowEvent::Kind::TextEditing);
            // The text is a pointer here, not an array inside the event, and null is turned into
            // empty text.
            out.text = event.editExt.text ? event.editExt.text : "";
            out.editStart = event.editExt.start;
            out.editLength = event.editExt.length;
            return out;
        }
        case SDL_WINDOWEVENT:
            return TranslateWindow(event.window);
        case SDL_QUIT:
            // Quitting the application and closing the window look the same to the receiver. SDL
            // may send both when the last window closes, so Close can arrive twice.
            return Make(WindowEvent::Kind::Close);
        default:
            return std::nullopt;
    }
}

}  // namespace engine::sdl
