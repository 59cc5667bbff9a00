#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame. Positions and deltas are window pixels
/// with y down, like the mouse position: negate deltaPosition.y where "up" should be positive.
struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< window pixels, y down
    Vector2 deltaPosition;  ///< since the last frame, window pixels, y down
    float deltaTime = 0;    ///< seconds since the last change of this touch
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
