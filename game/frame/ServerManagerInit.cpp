/*
 * Fills the service locator from a single bootstrap object: Awake gives way to another one found
 * under the active scene's roots, and otherwise runs Init, the optional connection and the save
 * component in that order. Recreate retires the earlier objects before it instantiates the
 * template.
 */
#include "game/frame/ServerManagerInit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/frame/ServerManager.h"
#include "game/frame/StartupPaths.h"
#include "game/save/GameDataManager.h"
#include "game/save/PlayerLogin.h"

namespace GameManager {

void ServerManagerInit::Awake() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        for (ServerManagerInit* other : root->GetComponentsInChildren<ServerManagerInit>()) {
            if (&other->gameObject() != &gameObject()) {
                engine::Destroy(gameObject());
                return;
            }
        }
    }
    // Must come before ConnectGameServer, which takes the client that Init has just created.
    ServerManager::Init();
    // At start-up and after every sign-in panel closes: an account's session with the game server.
    if (PlayerLogin::SignedInWithAccount()) ServerManager::ConnectGameServer();
    gameObject().AddComponent<GameDataManager>();
}

void ServerManagerInit::Recreate() {
    engine::Engine& engine = engine::Engine::Current();
    for (engine::GameObject* root : engine.scenes().GetActiveScene().GetRootGameObjects()) {
        for (ServerManagerInit* earlier : root->GetComponentsInChildren<ServerManagerInit>()) {
            // Destruction waits for the end of the frame, so deactivating is what keeps this
            // object out of the new one's search.
            earlier->gameObject().SetActive(false);
            engine::Destroy(earlier->gameObject());
        }
    }
    engine.resources().Instantiate(StartupPaths::Bootstrap);
}

}  // namespace GameManager
