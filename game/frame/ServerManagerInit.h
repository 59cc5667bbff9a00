#pragma once

#include "engine/core/Component.h"

namespace GameManager {

/// On the bootstrap object ("GameObject/Server/ServerManager"): fills the service
/// locator when created, unless another bootstrap is already in the loaded scene,
/// in which case this one removes itself and touches nothing. For a player signed in with an
/// account it then opens the session with the game server (ServerManager::ConnectGameServer).
/// Then attaches the GameDataManager, whose start-up load runs when it is first run.
class ServerManagerInit : public engine::Component {
public:
    /// A new bootstrap object in the active scene, which rebuilds the locator and reloads the save
    /// record. The scene's earlier bootstrap objects are retired first (deactivated, then destroyed),
    /// or the new one would find them and remove itself.
    static void Recreate();

protected:
    void Awake() override;
};

}  // namespace GameManager
