/*
 * Forwards each query to the InputSystem of the engine that is current at the moment of the call.
 * It keeps no state of its own, so the answers change with the current engine and with each
 * frame's events. The one calculation made here is the flip from y down to y up.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {

bool Input::GetMouseButton(int button) { return InputSystem::Current().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return InputSystem::Current().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return InputSystem::Current().GetMouseButtonUp(button); }
Vector2 Input::mousePosition() { return InputSystem::Current().mousePosition(); }
bool Input::mousePresent() { return InputSystem::Current().mousePresent(); }
Vector2 Input::mouseScrollDelta() { return InputSystem::Current().mouseScrollDelta(); }
float Input::GetAxis(std::string_view name) { return InputSystem::Current().GetAxis(name); }
int Input::touchCount() { return InputSystem::Current().touchCount(); }
// Copies the touch, so the caller's value survives the next frame; an index outside the list
// raises EngineError.
Touch Input::GetTouch(int index) { return InputSystem::Current().GetTouch(index); }
std::vector<Touch> Input::touches() { return InputSystem::Current().touches(); }
bool Input::GetKey(KeyCode key) { return InputSystem::Current().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return InputSystem::Current().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return InputSystem::Current().GetKeyUp(key); }
bool Input::anyKey() { return InputSystem::Current().anyKey(); }
bool Input::anyKeyDown() { return InputSystem::Current().anyKeyDown(); }
std::string Input::inputString() { return InputSystem::Current().inputString(); }
std::string Input::compositionString() { return InputSystem::Current().compositionString(); }

Vector2 Input::BottomUp(Vector2 windowPixel) {
    // With a height of 720, y 700 becomes 20.
    return {windowPixel.x, static_cast<float>(Engine::Current().display().height) - windowPixel.y};
}

}  // namespace engine
