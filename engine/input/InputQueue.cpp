/*
 * Packs each reported happening into one event record and appends it to a list, which the frame
 * later takes over in one piece. Small builders fill just the fields that matter for a kind and
 * leave the others at their defaults. Order of arrival is kept, and nothing is merged or checked
 * here; held state, duplicates and ranges are left to the code that applies the batch.
 */
#include "engine/input/InputQueue.h"

#include <utility>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// `position` also carries wheel notches and `button` also carries a finger id, so a reader has to
// look at `kind` first.
InputEvent Make(Kind kind, Vector2 position = {}, int button = 0) {
    InputEvent event;
    event.kind = kind;
    event.position = position;
    event.button = button;
    return event;
}

InputEvent MakeKey(Kind kind, KeyCode key, bool repeat) {
    InputEvent event = Make(kind);
    event.key = key;
    event.repeat = repeat;
    return event;
}

InputEvent MakeText(Kind kind, std::string text, int cursor) {
    InputEvent event = Make(kind);
    event.text = std::move(text);
    event.cursor = cursor;
    return event;
}

}  // namespace

void InputQueue::PointerMoved(Vector2 windowPixel) { Push(Make(Kind::PointerMoved, windowPixel)); }
void InputQueue::PointerLeft() { Push(Make(Kind::PointerLeft)); }
void InputQueue::ButtonDown(int button) { Push(Make(Kind::ButtonDown, {}, button)); }
void InputQueue::ButtonUp(int button) { Push(Make(Kind::ButtonUp, {}, button)); }
void InputQueue::Wheel(Vector2 notches) { Push(Make(Kind::Wheel, notches)); }
void InputQueue::KeyDown(KeyCode key, bool repeat) { Push(MakeKey(Kind::KeyDown, key, repeat)); }
void InputQueue::KeyUp(KeyCode key) { Push(MakeKey(Kind::KeyUp, key, false)); }
void InputQueue::TextInput(std::string utf8) { Push(MakeText(Kind::TextInput, std::move(utf8), -1)); }
void InputQueue::TextEditing(std::string composition, int cursor) {
    Push(MakeText(Kind::TextEditing, std::move(composition), cursor));
}
void InputQueue::TouchDown(int fingerId, Vector2 windowPixel) {
    Push(Make(Kind::TouchDown, windowPixel, fingerId));
}
void InputQueue::TouchMoved(int fingerId, Vector2 windowPixel) {
    Push(Make(Kind::TouchMoved, windowPixel, fingerId));
}
void InputQueue::TouchUp(int fingerId, Vector2 windowPixel) {
    Push(Make(Kind::TouchUp, windowPixel, fingerId));
}
void InputQueue::TouchCanceled(int fingerId) { Push(Make(Kind::TouchCanceled, {}, fingerId)); }
void InputQueue::FocusLost() { Push(Make(Kind::FocusLost)); }

// Leaves a fresh empty list behind, so events pushed while the batch is being applied wait for the
// following frame.
std::vector<InputEvent> InputQueue::Take() { return std::exchange(m_events, {}); }

}  // namespace engine
