#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class InputSystem;

/// Turns the frame's input into interface events, one per scene. Each frame (at the
/// engine's Input phase, after the input is applied) it:
///  1. sends OnUpdateSelected to the selected object;
///  2. for each mouse button: press → OnPointerDown on the handler under the pointer (or
///     its nearest parent), release → OnPointerUp to the pressed object and OnPointerClick
///     when released over the object that took the press; pointer movement → exit/enter
///     along the hierarchy; a press followed by movement beyond the drag threshold →
///     OnBeginDrag, then OnDrag once per frame with movement, OnEndDrag at the release
///     (a drag cancels the click unless the dragged object is the pressed one);
///  3. the wheel → OnScroll under the pointer;
///  4. unless the selected object used the frame's keys: Enter or Space → OnSubmit,
///     Escape → OnCancel on the selected object.
/// The pointer is the mouse; on touch screens the window backend reports the first finger
/// as the mouse (SDL does so by default). Losing the window focus cancels presses and
/// drags without a click.
/// What is under the pointer is found by ray-casting the root canvases top-down: the
/// topmost graphic that is a raycast target, not below a CanvasGroup that lets the pointer
/// through, inside every mask above it, and accepted by its hit filters.
class EventSystem : public Component {
public:
    /// The event system handling input in the running engine's active scene, or nullptr.
    static EventSystem* current();

    /// Pixels the pointer must move from the press before a drag begins.
    int pixelDragThreshold() const { return m_dragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_dragThreshold = pixels; }

    GameObject* currentSelectedGameObject() const { return m_selected.TryGet(); }
    /// Deselects the old object (OnDeselect) and selects the new one (OnSelect).
    void SetSelectedGameObject(GameObject* selected);

    /// Every graphic under the screen point (window pixels), topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    /// Whether the mouse pointer is over an interface graphic this frame.
    bool IsPointerOverGameObject() const;
    /// Whether the selected object used this frame's keys (a text field taking them): then
    /// Enter, Space and Escape mean nothing else this frame.
    bool selectedUsedKeys() const { return m_selectedUsedKeys; }
    /// The tracked state of a mouse button (position, press, drag) as handlers saw it.
    const PointerEventData& pointerData(InputButton button) const;

    /// Delivers this frame's events (the interface layer calls it each frame).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool SendUpdateEventToSelectedObject();
    void SendKeyboardNavigation(const InputSystem& input);
    void ProcessMouse(const InputSystem& input);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOverGo);
    void ReleaseAll();
    void CancelPresses();

    int m_dragThreshold = 10;
    Ref<GameObject> m_selected;
    bool m_selecting = false;
    bool m_selectedUsedKeys = false;
    std::array<PointerEventData, 3> m_pointers;
    bool m_havePosition = false;
    Vector2 m_lastPosition;
};

}  // namespace engine
