#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

/// A key press (auto-repeats included) or committed text, in the order typed: text
/// editing needs the order, which the per-key flags lose.
struct KeyboardEvent {
    KeyCode key = KeyCode::None;  ///< None for committed text
    bool repeat = false;
    std::string text;  ///< UTF-8, for text events
};

/// The input state of one engine for the current frame. The window backend feeds
/// `queue()`; at the start of every frame (the engine's Input phase) the queued events
/// are applied, so Down/Up flags hold for exactly the frame after the event.
///
/// Positions are window pixels with the origin at the top-left and y pointing down —
/// the same space as the interface's world space and the draw list. Where code expects
/// "up is positive" (the "Mouse Y" axis), that is said at the accessor.
class InputSystem {
public:
    explicit InputSystem(Engine& engine);

    /// The input of the given engine, made (with its Input-phase hook) on first use.
    static InputSystem& Of(Engine& engine);
    /// The input of the running engine.
    static InputSystem& Current();

    InputQueue& queue() { return m_queue; }
    /// Applies the queued events as the state of a new frame (the engine does this).
    void BeginFrame(double unscaledTime);

    // ---- mouse
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return m_mousePosition; }
    /// The pointer has been seen in the window and has not left it.
    bool mousePresent() const { return m_mousePresent; }
    /// Movement since the last frame, window pixels, y down.
    Vector2 mouseDelta() const { return m_mouseDelta; }
    /// Wheel notches this frame: y positive when turned away from the user.
    Vector2 mouseScrollDelta() const { return m_scrollDelta; }
    /// "Mouse X" (right positive) and "Mouse Y" (up positive): the frame's pointer movement
    /// times the axis sensitivity (0.1 per pixel); "Mouse ScrollWheel": wheel notches × 0.1.
    /// Other names raise EngineError.
    float GetAxis(std::string_view name) const;
    float mouseAxisSensitivity() const { return m_axisSensitivity; }
    void SetMouseAxisSensitivity(float perPixel) { m_axisSensitivity = perPixel; }

    // ---- touches
    int touchCount() const { return static_cast<int>(m_touches.size()); }
    /// Raises EngineError for an index outside 0 … touchCount − 1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return m_touches; }

    // ---- keyboard
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    /// Text committed this frame (keyboard and input method), UTF-8.
    const std::string& inputString() const { return m_inputString; }
    /// The input method's composition in progress, UTF-8; empty when none.
    const std::string& compositionString() const { return m_composition; }
    /// Caret inside the composition, in characters; -1 at its end.
    int compositionCursor() const { return m_compositionCursor; }
    /// Key presses and committed text of this frame in the order they came.
    const std::vector<KeyboardEvent>& keyboardEvents() const { return m_keyboardEvents; }

    /// Where a focused text field wants the input method (window pixels), or none when no
    /// field takes text; the window backend starts and stops text input to match.
    const std::optional<PixelRect>& textInputArea() const { return m_textInputArea; }

    /// The window lost the focus this frame: everything held was let go without being used
    /// (a press cut short this way is no click).
    bool focusLost() const { return m_focusLost; }
    void SetTextInputArea(std::optional<PixelRect> area) { m_textInputArea = area; }

private:
    static constexpr int kButtons = 3;
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);

    void ApplyEvent(const InputEvent& event, double now);
    Touch* FindTouch(int fingerId);
    void ReleaseEverything();

    InputQueue m_queue;

    std::array<bool, kButtons> m_buttonHeld{}, m_buttonDown{}, m_buttonUp{};
    Vector2 m_mousePosition, m_mouseDelta, m_scrollDelta, m_deltaOrigin;
    bool m_mousePresent = false;
    bool m_focusLost = false;
    float m_axisSensitivity = 0.1f;

    struct TouchSlot {
        double lastChange = 0;
        bool endNextFrame = false;
        TouchPhase pendingEnd = TouchPhase::Ended;
    };
    std::vector<Touch> m_touches;
    std::vector<TouchSlot> m_touchSlots;  // parallel to m_touches

    std::array<bool, kKeys> m_keyHeld{}, m_keyDown{}, m_keyUp{};
    std::string m_inputString, m_composition;
    int m_compositionCursor = -1;
    std::vector<KeyboardEvent> m_keyboardEvents;
    std::optional<PixelRect> m_textInputArea;
    FrameHook m_beginFrame;
};

}  // namespace engine
