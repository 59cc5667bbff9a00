/*
 * Turns the queued raw events into the input state that the game reads during a frame. A hook in
 * the engine's input phase starts each frame: it clears what lasts a single frame, ages the
 * touches, then applies the queued events in order and works out the mouse movement. Held buttons
 * and keys carry over between frames, while the down and up flags mark changes within one. Touches
 * live in two lists with matching indices, one for readers and one for bookkeeping, so both must
 * grow and shrink together.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

int KeyIndex(KeyCode key) { return static_cast<int>(key); }
// None and Count are both refused; callers check this before using the value as an array index.
bool ValidKey(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }
bool ValidButton(int button) { return button >= 0 && button < 3; }

}  // namespace

InputSystem::InputSystem(Engine& engine) {
    // The lambda keeps `this` and a reference to the engine, so both have to outlive the hook.
    m_beginFrame =
        engine.AddHook(Engine::Phase::Input, [this, &engine] { BeginFrame(engine.time().unscaledTime); });
}

InputSystem& InputSystem::Of(Engine& engine) { return engine.Service<InputSystem>(); }
InputSystem& InputSystem::Current() { return Of(Engine::Current()); }

void InputSystem::BeginFrame(double now) {
    m_buttonDown.fill(false);
    m_buttonUp.fill(false);
    m_keyDown.fill(false);
    m_keyUp.fill(false);
    m_scrollDelta = {};
    m_focusLost = false;
    m_inputString.clear();
    m_keyboardEvents.clear();

    // Touches that ended are reported for one frame, then forgotten; the rest stand still
    // until an event moves them.
    for (std::size_t i = m_touches.size(); i-- > 0;) {
        if (m_touches[i].phase == TouchPhase::Ended || m_touches[i].phase == TouchPhase::Canceled) {
            m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(i));
            // Going from the back keeps the indices still to be visited valid, and erasing from
            // both lists keeps each slot beside its touch.
            m_touchSlots.erase(m_touchSlots.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        m_touches[i].deltaPosition = {};
        if (m_touchSlots[i].endNextFrame) {
            // A touch that began and ended between two frames shows Began first, then Ended.
            m_touches[i].phase = m_touchSlots[i].pendingEnd;
            m_touchSlots[i].endNextFrame = false;
        } else {
            m_touches[i].phase = TouchPhase::Stationary;
        }
    }

    // Measured from here after the whole batch: x going 10, 14, 19 gives a delta of 9. A pointer
    // entering the window resets the origin, so movement before that does not count.
    m_deltaOrigin = m_mousePosition;
    for (const InputEvent& event : m_queue.Take()) ApplyEvent(event, now);
    m_mouseDelta = m_mousePosition - m_deltaOrigin;
}

void InputSystem::ApplyEvent(const InputEvent& event, double now) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::PointerMoved:
            if (!m_mousePresent) {
                m_mousePresent = true;
                // Entering the window is a placement, not a movement.
                m_deltaOrigin = event.position;
            }
            m_mousePosition = event.position;
            break;
        case Kind::PointerLeft:
            m_mousePresent = false;
            break;
        case Kind::ButtonDown:
            // A second down without an up between is ignored. Down and up in one batch set both
            // flags and leave the button not held.
            if (ValidButton(event.button) && !m_buttonHeld[event.button]) {
                m_buttonHeld[event.button] = true;
                m_buttonDown[event.button] = true;
            }
            break;
        case Kind::ButtonUp:
            if (ValidButton(event.button) && m_buttonHeld[event.button]) {
                m_buttonHeld[event.button] = false;
                m_buttonUp[event.button] = true;
            }
            break;
        case Kind::Wheel:
            m_scrollDelta += event.position;
            break;
        case Kind::KeyDown:
            if (!ValidKey(event.key)) break;
            // A key that is not held counts as a new press even when the event is marked as a
            // repeat. For a held key only marked repeats go on to the keyboard events, and
            // m_keyDown stays untouched.
            if (!m_keyHeld[KeyIndex(event.key)]) {
                m_keyHeld[KeyIndex(event.key)] = true;
                m_keyDown[KeyIndex(event.key)] = true;
                m_keyboardEvents.push_back({event.key, false, {}});
            } else if (event.repeat) {
                m_keyboardEvents.push_back({event.key, true, {}});
            }
            break;
        case Kind::KeyUp:
            if (ValidKey(event.key) && m_keyHeld[KeyIndex(event.key)]) {
                m_keyHeld[KeyIndex(event.key)] = false;
                m_keyUp[KeyIndex(event.key)] = true;
            }
            break;
        case Kind::TextInput:
            // Empty text leaves a running composition alone; real text ends it.
            if (event.text.empty()) break;
            m_inputString += event.text;
            m_keyboardEvents.push_back({KeyCode::None, false, event.text});
            m_composition.clear();
            m_compositionCursor = -1;
            break;
        case Kind::TextEditing:
            m_composition = event.text;
            m_compositionCursor = event.text.empty() ? -1 : event.cursor;
            break;
        case Kind::TouchDown: {
            // A finger that is already down is ignored. One whose entry already shows Ended or
            // Canceled may come down again in the same batch, and then both entries are listed for
            // the frame.
            if (FindTouch(event.button)) break;
            Touch touch;
            touch.fingerId = event.button;
            touch.position = event.position;
            touch.phase = TouchPhase::Began;
            m_touches.push_back(touch);
            m_touchSlots.push_back({now, false, TouchPhase::Ended});
            break;
        }
        case Kind::TouchMoved:
        case Kind::TouchUp:
        case Kind::TouchCanceled: {
            Touch* touch = FindTouch(event.button);
            if (!touch) break;
            TouchSlot& slot = m_touchSlots[static_cast<std::size_t>(touch - m_touches.data())];
            if (event.kind != Kind::TouchCanceled) {
                // The delta adds up over the batch and needs the old position, so the position is
                // set afterwards.
                touch->deltaPosition += event.position - touch->position;
                touch->position = event.position;
            }
            touch->deltaTime = static_cast<float>(now - slot.lastChange);
            slot.lastChange = now;
            const bool began = touch->phase == TouchPhase::Began;
            if (event.kind == Kind::TouchMoved) {
                if (!began) touch->phase = TouchPhase::Moved;
            } else {
                const TouchPhase end = event.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                // Down and up in one batch play out over frames: Began in this one, Ended from
                // BeginFrame in the next, gone in the third.
                if (began) {
                    slot.endNextFrame = true;
                    slot.pendingEnd = end;
                } else {
                    touch->phase = end;
                }
            }
            break;
        }
        case Kind::FocusLost:
            m_focusLost = true;
            ReleaseEverything();
            break;
    }
}

void InputSystem::ReleaseEverything() {
    for (int i = 0; i < kButtons; ++i) {
        if (m_buttonHeld[i]) m_buttonUp[i] = true;
        m_buttonHeld[i] = false;
    }
    for (int i = 0; i < kKeys; ++i) {
        if (m_keyHeld[i]) m_keyUp[i] = true;
        m_keyHeld[i] = false;
    }
    for (Touch& touch : m_touches) {
        // A touch already reported as Ended keeps that phase instead of turning into a canceled
        // one.
        if (touch.phase != TouchPhase::Ended) touch.phase = TouchPhase::Canceled;
    }
    m_composition.clear();
    m_compositionCursor = -1;
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (Touch& touch : m_touches) {
        // Finished touches stay listed for a frame but no longer match, which lets the same finger
        // id start anew. The pointer holds only until m_touches next changes in size.
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

bool InputSystem::GetMouseButton(int button) const { return ValidButton(button) && m_buttonHeld[button]; }
bool InputSystem::GetMouseButtonDown(int button) const { return ValidButton(button) && m_buttonDown[button]; }
bool InputSystem::GetMouseButtonUp(int button) const { return ValidButton(button) && m_buttonUp[button]; }

float InputSystem::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return m_mouseDelta.x * m_axisSensitivity;
    // Pixels count y downward, so the sign flips: from y 200 to 190 gives +10 times the
    // sensitivity.
    if (name == "Mouse Y") return -m_mouseDelta.y * m_axisSensitivity;
    if (name == "Mouse ScrollWheel") return m_scrollDelta.y * 0.1f;
    throw EngineError("Input axis '" + std::string(name) +
                      "' is not set up; the axes are \"Mouse X\", \"Mouse Y\" and \"Mouse ScrollWheel\"");
}

const Touch& InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        throw EngineError("Touch index " + std::to_string(index) +
                          " out of range: " + std::to_string(touchCount()) + " touches this frame");
    }
    // The reference points into m_touches and is good only until the next frame starts changing
    // that list.
    return m_touches[static_cast<std::size_t>(index)];
}

bool InputSystem::GetKey(KeyCode key) const { return ValidKey(key) && m_keyHeld[KeyIndex(key)]; }
bool InputSystem::GetKeyDown(KeyCode key) const { return ValidKey(key) && m_keyDown[KeyIndex(key)]; }
bool InputSystem::GetKeyUp(KeyCode key) const { return ValidKey(key) && m_keyUp[KeyIndex(key)]; }
bool InputSystem::anyKey() const {
    return std::find(m_keyHeld.begin(), m_keyHeld.end(), true) != m_keyHeld.end() ||
           std::find(m_buttonHeld.begin(), m_buttonHeld.end(), true) != m_buttonHeld.end();
}
// A key pressed and released within one batch counts here, although anyKey no longer sees it.
// Touches count in neither.
bool InputSystem::anyKeyDown() const {
    return std::find(m_keyDown.begin(), m_keyDown.end(), true) != m_keyDown.end() ||
           std::find(m_buttonDown.begin(), m_buttonDown.end(), true) != m_buttonDown.end();
}

}  // namespace engine
