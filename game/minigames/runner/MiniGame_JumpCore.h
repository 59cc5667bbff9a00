#pragma once

#include "engine/core/Component.h"

namespace ScenesScripts::MiniGame::Jump {

/// The run's state switches, for interface buttons.
class MiniGame_JumpCore : public engine::Component {
public:
    /// true starts a run: the speed back at its start and her animator running "walk".
    void Set_GameState_Jump(bool stateValue);
    /// Only sets the state.
    void Set_GameState_Jump_static(bool stateValue);
};

}  // namespace ScenesScripts::MiniGame::Jump
