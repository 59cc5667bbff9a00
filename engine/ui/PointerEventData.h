#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class EventSystem;
class Graphic;

/// What a pointer ray hit: the graphic's object, topmost first in a list of results.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;  ///< window pixels, y down
    int sortingOrder = 0;    ///< of the root canvas
    int depth = 0;           ///< drawing index inside the canvas, higher on top

    bool isValid() const { return static_cast<bool>(gameObject); }
    GameObject* object() const { return gameObject.TryGet(); }
};

/// Data of an event sent to a handler; a handler may mark it used.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : m_eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }
    EventSystem* eventSystem() const { return m_eventSystem; }

private:
    EventSystem* m_eventSystem;
    bool m_used = false;
};

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

/// The state of one pointer button as the event system tracks it, handed to every
/// pointer handler. Positions are window pixels, y down.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;          ///< since the last frame
    Vector2 pressPosition;  ///< where the press began
    Vector2 scrollDelta;    ///< wheel notches, y positive when turned away from the user
    int clickCount = 0;
    double clickTime = 0;

    RaycastResult pointerCurrentRaycast;  ///< what is under the pointer now
    RaycastResult pointerPressRaycast;    ///< what was under it at the press

    Ref<GameObject> pointerEnter;     ///< the object the pointer entered last
    Ref<GameObject> pointerPress;     ///< the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  ///< the object under the pointer at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  ///< the object receiving drag events
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    /// Drags start only after the pointer moved the event system's threshold from the press.
    bool useDragThreshold = true;

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
    bool IsScrolling() const { return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0; }
};

}  // namespace engine
