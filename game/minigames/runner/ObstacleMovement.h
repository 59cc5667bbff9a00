#pragma once

#include "engine/core/Component.h"

namespace ScenesScripts::MiniGame::Jump {

/// Moves an obstacle left at the run's speed. It goes when the run ends, and when it has left
/// the window on the left.
class ObstacleMovement : public engine::Component {
protected:
    void Update() override;
};

}  // namespace ScenesScripts::MiniGame::Jump
