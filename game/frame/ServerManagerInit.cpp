#include "game/frame/ServerManagerInit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/frame/ServerManager.h"
#include "game/save/GameDataManager.h"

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
    ServerManager::Init();
    gameObject().AddComponent<GameDataManager>();
}

}  // namespace GameManager
