#pragma once

#include "engine/core/Component.h"

namespace GameManager {

/// On the bootstrap object ("GameObject/Server/ServerManager"): fills the service
/// locator when created, unless another bootstrap is already in the loaded scene,
/// in which case this one removes itself and touches nothing. Then attaches the GameDataManager,
/// whose start-up load runs when it is first run.
class ServerManagerInit : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace GameManager
