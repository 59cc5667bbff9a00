/*
 * Plays mouse, keyboard and input method actions by putting events into the engine's queue and
 * running a frame after each. Clicks and drags aimed at an object first compute its centre on
 * updated canvases and check by raycast that the object would be hit, then go on as clicks and
 * drags at plain pixels. The last pointer position is remembered, which spares a scroll at the
 * same point the extra move.
 */
#include "engine/headless/ScriptedInput.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ScriptedPointer::ScriptedPointer(HeadlessRunner& runner, int button) : m_runner(runner), m_button(button) {
    UiSystem::Of(runner.engine());
}

InputQueue& ScriptedPointer::queue() { return InputSystem::Of(m_runner.engine()).queue(); }

void ScriptedPointer::MoveTo(Vector2 windowPixel) {
    m_position = windowPixel;
    queue().PointerMoved(windowPixel);
    m_runner.Step();
}

// Press and release get a frame each; in one batch the button would show both edges and not count
// as held.
void ScriptedPointer::Press() {
    queue().ButtonDown(m_button);
    m_runner.Step();
}

void ScriptedPointer::Release() {
    queue().ButtonUp(m_button);
    m_runner.Step();
}

void ScriptedPointer::Click(Vector2 windowPixel) {
    MoveTo(windowPixel);
    Press();
    Release();
}

Vector2 ScriptedPointer::CenterOf(GameObject& object) {
    UiSystem::Of(Engine::Current()).UpdateCanvases();
    const RectTransform& rect = RectOf(object);
    return RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().center());
}

void ScriptedPointer::RequireHit(GameObject& object, Vector2 windowPixel) {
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
    // Walking up from the topmost hit accepts a child, such as a label on a button, as a hit on
    // the object.
    for (GameObject* hit = hits.front().object(); hit; hit = hit->parent()) {
        if (hit == &object) return;
    }
    throw EngineError(object.Path() + " is covered at " + where + " by " + hits.front().object()->Path());
}

bool ScriptedPointer::ClickWouldReach(std::string_view nameOrPath) {
    GameObject* object = GameObject::Find(nameOrPath);
    if (!object || !object->activeInHierarchy()) return false;
    try {
        RequireHit(*object, CenterOf(*object));
        return true;
    } catch (const EngineError&) {
        // A missing EventSystem also ends here as false, like a covered centre. No event was
        // queued and no frame run.
        return false;
    }
}

void ScriptedPointer::Click(GameObject& object) {
    const Vector2 centre = CenterOf(object);
    // Checked before anything is queued, so a refused click leaves the pointer where it was.
    RequireHit(object, centre);
    Click(centre);
}

void ScriptedPointer::Click(std::string_view nameOrPath) { Click(m_runner.Require(nameOrPath)); }

void ScriptedPointer::Drag(Vector2 from, Vector2 to, int steps) {
    MoveTo(from);
    Press();
    // A count of 0 or less still makes one move, ending at `to`. From x 0 to 80 in 8 steps the
    // pointer moves 10 pixels a frame, and the whole drag takes 11 frames.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    Release();
}

void ScriptedPointer::Drag(GameObject& object, Vector2 by, int steps) {
    const Vector2 centre = CenterOf(object);
    RequireHit(object, centre);
    Drag(centre, centre + by, steps);
}

void ScriptedPointer::Scroll(Vector2 windowPixel, Vector2 notches) {
    // Scrolling at a new point takes two frames, at the current one a single frame.
    if (!(windowPixel == m_position)) MoveTo(windowPixel);
    queue().Wheel(notches);
    m_runner.Step();
}

ScriptedKeyboard::ScriptedKeyboard(HeadlessRunner& runner) : m_runner(runner) {
    UiSystem::Of(runner.engine());
}

InputQueue& ScriptedKeyboard::queue() { return InputSystem::Of(m_runner.engine()).queue(); }

void ScriptedKeyboard::Press(KeyCode key) {
    queue().KeyDown(key);
    m_runner.Step();
    queue().KeyUp(key);
    m_runner.Step();
}

void ScriptedKeyboard::Type(std::string_view utf8) {
    queue().TextInput(std::string(utf8));
    m_runner.Step();
}

void ScriptedKeyboard::Compose(std::string_view composition, int cursor) {
    queue().TextEditing(std::string(composition), cursor);
    m_runner.Step();
}

}  // namespace engine
