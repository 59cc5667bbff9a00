/*
 * Turns a WindowEvent back into an SDL event and pushes it on SDL's queue.
 * PushSyntheticWindowEvent fills the union member that belongs to the event's kind, with helpers
 * that map buttons, modifiers, focus and text to SDL's form. Kinds without a case raise
 * EngineError before anything is queued. SDL's video subsystem must be initialised first.
 */
#include "engine/render/SyntheticWindowEvents.h"

#include <cstring>

#include "engine/render/sdl/EventTranslation.h"

namespace engine {
namespace {

// Left, and a value outside the enumeration, take the default.
Uint8 SdlButton(MouseButton button) {
    switch (button) {
        case MouseButton::Right:
            return SDL_BUTTON_RIGHT;
        case MouseButton::Middle:
            return SDL_BUTTON_MIDDLE;
        case MouseButton::Back:
            return SDL_BUTTON_X1;
        case MouseButton::Forward:
            return SDL_BUTTON_X2;
        default:
            return SDL_BUTTON_LEFT;
    }
}

// KeyModifiers does not record which side a key is on, so the left-hand key stands for both.
Uint16 SdlModifiers(const KeyModifiers& modifiers) {
    Uint16 state = 0;
    if (modifiers.shift) state |= KMOD_LSHIFT;
    if (modifiers.control) state |= KMOD_LCTRL;
    if (modifiers.alt) state |= KMOD_LALT;
    if (modifiers.meta) state |= KMOD_LGUI;
    return state;
}

// Gives 0, which is no window's ID in SDL, when nothing has the keyboard focus.
Uint32 FocusedWindow() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

void CopyText(char* target, std::size_t capacity, const std::string& text) {
    // One byte is kept for the terminating zero, which the copy of size() + 1 bytes includes: a
    // 32-byte array takes 31 bytes of UTF-8. Longer text is refused whole, as cutting it could
    // split a character.
    if (text.size() >= capacity) {
        throw EngineError("A synthetic text event holds at most " + std::to_string(capacity - 1) + " bytes");
    }
    std::memcpy(target, text.c_str(), text.size() + 1);
}

}  // namespace

void PushSyntheticWindowEvent(const WindowEvent& event) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) throw EngineError("No window is open to receive synthetic events");
    // Zeroed, so that fields a case leaves alone are queued as 0.
    SDL_Event sdl{};
    const int x = static_cast<int>(event.position.x), y = static_cast<int>(event.position.y);
    switch (event.kind) {
        case WindowEvent::Kind::PointerMove:
            sdl.type = SDL_MOUSEMOTION;
            sdl.motion.x = x;
            sdl.motion.y = y;
            sdl.motion.xrel = static_cast<int>(event.delta.x);
            sdl.motion.yrel = static_cast<int>(event.delta.y);
            // SDL_TOUCH_MOUSEID is the device ID SDL itself gives to mouse events it derives from
            // touches.
            sdl.motion.which = event.fromTouch ? SDL_TOUCH_MOUSEID : 0;
            break;
        case WindowEvent::Kind::PointerDown:
        case WindowEvent::Kind::PointerUp:
            sdl.type = event.kind == WindowEvent::Kind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            sdl.button.x = x;
            sdl.button.y = y;
            sdl.button.button = SdlButton(event.button);
            // A count of 0, the default in WindowEvent, is sent as a single click.
            sdl.button.clicks = static_cast<Uint8>(event.clicks > 0 ? event.clicks : 1);
            sdl.button.which = event.fromTouch ? SDL_TOUCH_MOUSEID : 0;
            break;
        case WindowEvent::Kind::Wheel:
            sdl.type = SDL_MOUSEWHEEL;
            // The precise fields keep the fraction that the whole-number ones drop: a delta of 0.5
            // gives preciseY 0.5 and y 0.
            sdl.wheel.preciseX = event.delta.x;
            sdl.wheel.preciseY = event.delta.y;
            sdl.wheel.x = static_cast<Sint32>(event.delta.x);
            sdl.wheel.y = static_cast<Sint32>(event.delta.y);
            sdl.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
            break;
        case WindowEvent::Kind::KeyDown:
        case WindowEvent::Kind::KeyUp:
            sdl.type = event.kind == WindowEvent::Kind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            sdl.key.windowID = FocusedWindow();
            sdl.key.state = event.kind == WindowEvent::Kind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            sdl.key.repeat = event.repeat ? 1 : 0;
            sdl.key.keysym.sym = sdl::KeycodeFromKey(event.key);
            // The scancode is looked up from the keycode, so it follows SDL's current keyboard
            // layout.
            sdl.key.keysym.scancode = SDL_GetScancodeFromKey(sdl.key.keysym.sym);
            sdl.key.keysym.mod = SdlModifiers(event.modifiers);
            break;
        case WindowEvent::Kind::TextInput:
            sdl.type = SDL_TEXTINPUT;
            sdl.text.windowID = FocusedWindow();
            CopyText(sdl.text.text, sizeof(sdl.text.text), event.text);
            break;
        case WindowEvent::Kind::TextEditing:
            sdl.type = SDL_TEXTEDITING;
            sdl.edit.windowID = FocusedWindow();
            CopyText(sdl.edit.text, sizeof(sdl.edit.text), event.text);
            sdl.edit.start = event.editStart;
            sdl.edit.length = event.editLength;
            break;
        case WindowEvent::Kind::Exposed:
        case WindowEvent::Kind::Close:
            sdl.type = SDL_WINDOWEVENT;
            sdl.window.event =
                event.kind == WindowEvent::Kind::Exposed ? SDL_WINDOWEVENT_EXPOSED : SDL_WINDOWEVENT_CLOSE;
            break;
        // Touch, resize and focus events end here.
        default:
            throw EngineError("This kind of window event cannot be made up; change the window instead");
    }
    sdl.common.timestamp = SDL_GetTicks();
    // SDL_PushEvent copies the event, so the local may go out of scope afterwards.
    if (SDL_PushEvent(&sdl) < 0) throw sdl::Failure("Cannot queue a synthetic window event");
}

}  // namespace engine
