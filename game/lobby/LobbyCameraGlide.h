#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ScenesScripts::Lobby {

/// Where the lobby's camera looks: the centre of the view and half its height, in world units.
struct CameraPose {
    engine::Vector2 position;
    float orthographicSize = 5.4f;
};

/// Moves the camera of its object from wherever it is towards a pose, driven by the
/// camera animator's states: each state feeds its progress (0 … 1) with its own target. A
/// move starts from the pose the camera has at that moment, so a state begun half-way
/// through another one glides on instead of jumping back to a fixed start.
class LobbyCameraGlide : public engine::Component {
public:
    /// Sets the camera `progress` of the way from the pose it had when this move began.
    /// A new move begins when the target changes or the progress runs backwards (a state
    /// started again).
    void Apply(const CameraPose& target, float progress);

    CameraPose CurrentPose() const;

private:
    void SetPose(const CameraPose& pose);

    bool m_moving = false;
    CameraPose m_from;
    CameraPose m_target;
    float m_lastProgress = 0;
};

}  // namespace ScenesScripts::Lobby
