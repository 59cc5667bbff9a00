/*
 * Turns a frame's mouse and key state into calls on interface handlers. Process first offers the
 * frame to the selected object, then handles the mouse, then sends submit and cancel keys if the
 * selected object did not use the event. ProcessMouse ray-casts once and gives the same hit to the
 * three per-button records in m_pointers, which carry presses and drags from frame to frame. Only
 * the left button's record tracks hovering. Objects are remembered through Refs and looked up
 * again at each use, because handlers may destroy them between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The gap is measured from press to press and must be shorter than this for the click count to
// grow.
constexpr double kDoubleClickSeconds = 0.3;

// The nearest object that is an ancestor of both, or one of the two itself. Null when either is
// null or they share no ancestor; the exit and enter walks then run to the top of the hierarchy.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) return x;
        }
    }
    return nullptr;
}

// Compares squares to avoid a square root. With a threshold of 10, a move of (6, 8) gives 100 and
// starts the drag, while (6, 7) gives 85 and does not.
bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    const Vector2 moved = position - pressPosition;
    return moved.x * moved.x + moved.y * moved.y >= threshold * threshold;
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    UiSystem* ui = engine->FindService<UiSystem>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() {
    // The array index doubles as the InputButton value, which pointerData relies on when it looks
    // a record up.
    for (std::size_t i = 0; i < m_pointers.size(); ++i) {
        m_pointers[i] = PointerEventData(this);
        m_pointers[i].button = static_cast<InputButton>(i);
    }
    m_havePosition = false;
    UiSystem::Current().Register(*this);
}

void EventSystem::OnDisable() {
    // Done before unregistering, so handlers get their closing events while this event system is
    // still registered.
    ReleaseAll();
    UiSystem::Current().Unregister(*this);
}

void EventSystem::ReleaseAll() {
    CancelPresses();
    // Only the left record holds hover state, so the other two have nothing to exit.
    HandlePointerExitAndEnter(m_pointers[0], nullptr);
    SetSelectedGameObject(nullptr);
}

void EventSystem::CancelPresses() {
    // Handlers must not be left believing a press or a drag is still on; nothing is clicked.
    for (PointerEventData& data : m_pointers) {
        if (GameObject* press = data.pointerPress.TryGet()) {
            ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        }
        // A drag target is remembered from the press on, but OnEndDrag is owed only if OnBeginDrag
        // was sent.
        if (data.dragging) {
            if (GameObject* drag = data.pointerDrag.TryGet()) {
                ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
            }
        }
        // With the press forgotten, a later release of the button finds nothing to click. Hovering
        // and the selection are left as they are.
        data.pointerPress.Reset();
        data.pointerDrag.Reset();
        data.dragging = false;
        data.eligibleForClick = false;
    }
}

const PointerEventData& EventSystem::pointerData(InputButton button) const {
    return m_pointers[static_cast<std::size_t>(button)];
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (m_selecting) return;  // an OnSelect/OnDeselect that selects again is ignored
    GameObject* old = m_selected.TryGet();
    if (old == selected) return;
    m_selecting = true;
    BaseEventData data(this);
    ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
    // Changed between the two calls: OnDeselect still sees the old object as selected, and
    // OnSelect sees the new one.
    m_selected = selected;
    ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
    m_selecting = false;
}

// Canvases and the graphics within each are walked in reverse, so what is drawn last comes first.
// The walk itself runs forward only, hence the visits are collected before being reversed. The
// graphic's own hit test runs last, after the flags and the clip rectangle have ruled out what
// they can.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    const Scene* scene = gameObject().scene();
    std::vector<Canvas*> canvases = UiSystem::Current().RootCanvases(scene);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        std::vector<GraphicVisit> visits;
        WalkCanvas(**canvas, [&](const GraphicVisit& visit) { visits.push_back(visit); });
        for (auto visit = visits.rbegin(); visit != visits.rend(); ++visit) {
            Graphic& graphic = visit->graphic;
            if (!graphic.raycastTarget() || !visit->blocksRaycasts) continue;
            if (visit->clip && !Contains(*visit->clip, screenPoint)) continue;
            if (!graphic.Raycast(screenPoint)) continue;
            RaycastResult result;
            result.gameObject = graphic.gameObject();
            result.graphic = graphic;
            result.screenPosition = screenPoint;
            result.sortingOrder = (*canvas)->sortingOrder();
            result.depth = visit->depth;
            results.push_back(result);
        }
    }
    return results;
}

bool EventSystem::IsPointerOverGameObject() const { return m_pointers[0].pointerCurrentRaycast.isValid(); }

void EventSystem::Process() {
    const InputSystem& input = InputSystem::Current();
    // Cleared before the focus test, so a frame that ends early does not keep the previous frame's
    // answer.
    m_selectedUsedKeys = false;
    if (input.focusLost()) {
        CancelPresses();
        return;
    }
    // Decided before the mouse is handled, so a press that moves the selection this frame does not
    // change who had first claim on the keys.
    m_selectedUsedKeys = SendUpdateEventToSelectedObject();
    ProcessMouse(input);
    if (!m_selectedUsedKeys) SendKeyboardNavigation(input);
}

bool EventSystem::SendUpdateEventToSelectedObject() {
    GameObject* selected = m_selected.TryGet();
    if (!selected) return false;
    BaseEventData data(this);
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.used();
}

void EventSystem::SendKeyboardNavigation(const InputSystem& input) {
    // Read after the mouse was handled: if this frame's press cleared the selection, Enter or
    // Escape goes nowhere.
    GameObject* selected = m_selected.TryGet();
    if (!selected) return;
    BaseEventData data(this);
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
        input.GetKeyDown(KeyCode::Space)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (input.GetKeyDown(KeyCode::Escape)) ExecuteEvents::Execute(selected, data, &ICancelHandler::OnCancel);
}

void EventSystem::ProcessMouse(const InputSystem& input) {
    const Vector2 position = input.mousePosition();
    // The first frame after enabling has no earlier position, so its movement is zero instead of a
    // jump from the origin.
    const Vector2 delta = m_havePosition ? position - m_lastPosition : Vector2{};
    m_lastPosition = position;
    m_havePosition = true;

    RaycastResult hit;
    // Without a mouse the hit stays empty, which makes ProcessMove send exits to whatever was
    // hovered.
    if (input.mousePresent()) {
        std::vector<RaycastResult> results = RaycastAll(position);
        if (!results.empty()) hit = results.front();
    }
    for (PointerEventData& data : m_pointers) {
        data.Reset();
        data.position = position;
        data.delta = delta;
        data.scrollDelta = input.mouseScrollDelta();
        data.pointerCurrentRaycast = hit;
    }

    PointerEventData& left = m_pointers[0];
    // The press comes first so that a drag target chosen in it is known to ProcessDrag, and a
    // release ends the drag before another OnDrag could be sent.
    ProcessPress(left, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
    ProcessMove(left);
    ProcessDrag(left);
    for (int button = 1; button < 3; ++button) {
        PointerEventData& data = m_pointers[static_cast<std::size_t>(button)];
        ProcessPress(data, input.GetMouseButtonDown(button), input.GetMouseButtonUp(button));
        ProcessDrag(data);
    }
    if (left.IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy(hit.object(), left, &IScrollHandler::OnScroll);
    }
}

void EventSystem::DeselectIfSelectionChanged(GameObject* currentOverGo) {
    // Compares the nearest select handler, not the object hit, so pressing a label inside the
    // selected control keeps it selected. Pressing something else only clears the selection;
    // selecting the new object is left to its handlers.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (selectHandler != m_selected.TryGet()) SetSelectedGameObject(nullptr);
}

// Press and release are separate tests, not alternatives: a quick click with both in one frame is
// handled in full, press first.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* currentOverGo = data.pointerCurrentRaycast.object();
    if (pressed) {
        data.eligibleForClick = true;
        // Movement that brought the pointer here belongs to the time before the press and must not
        // count towards a drag.
        data.delta = {};
        data.dragging = false;
        // Restored at each press, before OnInitializePotentialDrag, where a handler can turn the
        // threshold off for this drag.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;

        // Must precede OnPointerDown; otherwise an object that selects itself there could be
        // deselected again.
        DeselectIfSelectionChanged(currentOverGo);
        GameObject* newPressed =
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IPointerDownHandler::OnPointerDown);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // Lets an object that handles clicks but not presses still be recorded as pressed, which
        // the release needs for a click.
        if (!newPressed) newPressed = clickHandler;

        const double now = Engine::Current().time().unscaledTime;
        // Presses on one object at 0, 0.2 and 0.6 seconds count 1, 2 and 1, since the last gap is
        // 0.4. Unscaled time keeps this independent of the game's time scale.
        if (newPressed && newPressed == data.lastPress.TryGet() &&
            now - data.clickTime < kDoubleClickSeconds) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = currentOverGo;
        // Unlike pointerPress this outlives the release, so the next press can be compared with
        // it.
        if (newPressed) data.lastPress = newPressed;

        // Looked up apart from the press target, and the two may differ: a button inside a scroll
        // view takes the press while the view takes the drag.
        data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
        if (GameObject* drag = data.pointerDrag.TryGet()) {
            ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        }
    }
    if (released) {
        GameObject* press = data.pointerPress.TryGet();
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
        // A click needs the release to be over the same handler that took the press. Dragging the
        // pressed object itself leaves it eligible, so releasing over it gives a click and no
        // OnDrop.
        if (press && press == upHandler && data.eligibleForClick) {
            ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
        } else if (data.pointerDrag && data.dragging) {
            ExecuteEvents::ExecuteHierarchy(currentOverGo, data, &IDropHandler::OnDrop);
        }
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
        // OnEndDrag follows OnDrop, and the drag target is cleared only afterwards, so the drop
        // handler can still read what was dragged.
        if (data.dragging) {
            if (GameObject* drag = data.pointerDrag.TryGet()) {
                ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
            }
        }
        data.dragging = false;
        data.pointerDrag.Reset();
        // If the pointer was released over a new object, hovering is ended completely and begun
        // afresh there. ProcessMove then finds the target unchanged and does nothing.
        if (data.button == InputButton::Left && currentOverGo != data.pointerEnter.TryGet()) {
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, currentOverGo);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.object());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving()) return;
    GameObject* drag = data.pointerDrag.TryGet();
    if (!drag) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position,
                                          static_cast<float>(m_dragThreshold), data.useDragThreshold)) {
        ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        // Set after OnBeginDrag, so that handler still sees dragging as false. The first OnDrag
        // follows in the same frame.
        data.dragging = true;
    }
    if (!data.dragging) return;
    // When the drag belongs to another object, the pressed one gets its OnPointerUp now and loses
    // the click; the release then finds no press.
    if (GameObject* press = data.pointerPress.TryGet(); press && press != drag) {
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute(drag, data, &IDragHandler::OnDrag);
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    GameObject* oldEnter = data.pointerEnter.TryGet();
    // Also taken when the old object has been destroyed: its surviving parents are still in the
    // hovered list and get their exit here.
    if (!newEnterTarget || !oldEnter) {
        // Innermost first: the entered object, up its parents, then anything else still hovered.
        std::vector<Ref<GameObject>> remaining = data.hovered;
        std::vector<GameObject*> order;
        for (GameObject* t = oldEnter; t; t = t->parent()) {
            const auto found = std::find_if(remaining.begin(), remaining.end(),
                                            [t](const Ref<GameObject>& h) { return h.TryGet() == t; });
            if (found == remaining.end()) continue;
            order.push_back(t);
            remaining.erase(found);
        }
        for (const Ref<GameObject>& object : remaining) {
            if (GameObject* alive = object.TryGet()) order.push_back(alive);
        }
        // Emptied before the handlers run; the calls below use the separate order list.
        data.hovered.clear();
        for (GameObject* object : order)
            ExecuteEvents::Execute(object, data, &IPointerExitHandler::OnPointerExit);
        if (!newEnterTarget) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (oldEnter == newEnterTarget) return;
    // Objects above both targets stay hovered. Moving from one button to its sibling exits the
    // first and enters the second, and their shared panel hears nothing.
    GameObject* commonRoot = FindCommonRoot(oldEnter, newEnterTarget);
    for (GameObject* t = oldEnter; t && t != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute(t, data, &IPointerExitHandler::OnPointerExit);
        // Drops the exited object and any entries whose object no longer exists.
        std::erase_if(data.hovered, [t](const Ref<GameObject>& h) { return h.TryGet() == t || !h; });
    }
    data.pointerEnter = newEnterTarget;
    for (GameObject* t = newEnterTarget; t && t != commonRoot; t = t->parent()) {
        ExecuteEvents::Execute(t, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.push_back(t);
    }
}

}  // namespace engine
