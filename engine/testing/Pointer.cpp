/*
 * Feeds mouse and keyboard input into the engine's input queue and runs a frame after each event,
 * so one is handled before the next is queued. Actions on an object build on those at window
 * positions: they find its centre, check that a raycast there reaches it, and then send the same
 * moves and presses. If the check fails, it throws before any input is queued.
 */
#include "engine/testing/Pointer.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

Pointer::Pointer(Harness& harness, int button) : m_harness(harness), m_button(button) {
    UiSystem::Of(harness.engine());
}

InputQueue& Pointer::queue() { return InputSystem::Of(m_harness.engine()).queue(); }

void Pointer::MoveTo(Vector2 windowPixel) {
    m_position = windowPixel;
    queue().PointerMoved(windowPixel);
    m_harness.Step();
}

// Press and Release each run a frame of their own, so the engine sees the button held for a frame
// instead of both changes at once.
void Pointer::Press() {
    queue().ButtonDown(m_button);
    m_harness.Step();
}

void Pointer::Release() {
    queue().ButtonUp(m_button);
    m_harness.Step();
}

void Pointer::Click(Vector2 windowPixel) {
    MoveTo(windowPixel);
    Press();
    Release();
}

// The canvases are updated before the rectangle is read, so layout changes made since the last
// frame can count.
Vector2 Pointer::CenterOf(GameObject& object) {
    UiSystem::Of(Engine::Current()).UpdateCanvases();
    const RectTransform& rect = RectOf(object);
    return RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().center());
}

void Pointer::RequireHit(GameObject& object, Vector2 windowPixel) {
    EventSystem* eventSystem = EventSystem::current();
    if (!eventSystem)
        throw EngineError("No EventSystem in the active scene to deliver a click on " + object.Path());
    UiSystem::Of(Engine::Current()).UpdateCanvases();
    const std::vector<RaycastResult> hits = eventSystem->RaycastAll(windowPixel);
    // Appended piece by piece: g++ 12 at -O3 warns wrongly about "literal" + std::string.
    std::string where = "(";
    where.append(std::to_string(windowPixel.x))
        .append(", ")
        .append(std::to_string(windowPixel.y))
        .append(")");
    if (hits.empty())
        throw EngineError("Nothing catches the pointer at " + where + ", the centre of " + object.Path());
    // The front hit may be a child of the object, such as a label on a button, so its parents are
    // searched too. Hits further back are not considered: an unrelated object in front means the
    // click would go elsewhere.
    for (GameObject* hit = hits.front().object(); hit; hit = hit->parent()) {
        if (hit == &object) return;
    }
    throw EngineError(object.Path() + " is covered at " + where + " by " + hits.front().object()->Path());
}

void Pointer::Click(GameObject& object) {
    const Vector2 centre = CenterOf(object);
    RequireHit(object, centre);
    Click(centre);
}

void Pointer::Click(std::string_view nameOrPath) { Click(m_harness.Require(nameOrPath)); }

void Pointer::Drag(Vector2 from, Vector2 to, int steps) {
    MoveTo(from);
    Press();
    steps = std::max(1, steps);
    // Counts from 1 because the pointer is already at the start. A drag from x = 0 to 100 in 4
    // steps visits 25, 50, 75 and 100, one frame each, and the button goes up at the end point.
    for (int i = 1; i <= steps; ++i)
        MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Release();
}

void Pointer::Drag(GameObject& object, Vector2 by, int steps) {
    const Vector2 centre = CenterOf(object);
    // Only the starting point is checked; the drag may end over anything.
    RequireHit(object, centre);
    Drag(centre, centre + by, steps);
}

void Pointer::Scroll(Vector2 windowPixel, Vector2 notches) {
    // A pointer already at this position is not moved again, which also saves a frame.
    if (!(windowPixel == m_position)) MoveTo(windowPixel);
    queue().Wheel(notches);
    m_harness.Step();
}

Keyboard::Keyboard(Harness& harness) : m_harness(harness) { UiSystem::Of(harness.engine()); }

InputQueue& Keyboard::queue() { return InputSystem::Of(m_harness.engine()).queue(); }

void Keyboard::Press(KeyCode key) {
    queue().KeyDown(key);
    m_harness.Step();
    queue().KeyUp(key);
    m_harness.Step();
}

void Keyboard::Type(std::string_view utf8) {
    queue().TextInput(std::string(utf8));
    m_harness.Step();
}

void Keyboard::Compose(std::string_view composition, int cursor) {
    queue().TextEditing(std::string(composition), cursor);
    m_harness.Step();
}

}  // namespace engine::testing
