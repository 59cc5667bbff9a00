#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

/// Static view of the running engine's input for this frame (see InputSystem for the
/// conventions): positions are window pixels, y down.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool mousePresent();
    static Vector2 mouseScrollDelta();
    /// "Mouse X", "Mouse Y" (up positive), "Mouse ScrollWheel".
    static float GetAxis(std::string_view name);

    static int touchCount();
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    static std::string inputString();
    static std::string compositionString();

    /// A window pixel measured from the window's bottom-left corner with y up, for code
    /// (a camera's screen-to-world conversion) that counts screen points that way.
    static Vector2 BottomUp(Vector2 windowPixel);
};

}  // namespace engine
