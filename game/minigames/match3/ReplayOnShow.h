#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Plays its object's animation state from the start each time the object is shown: a pooled
/// effect runs its whole animation every time it is reused.
class ReplayOnShow : public engine::Component {
public:
    std::string state;

protected:
    void OnEnable() override;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
