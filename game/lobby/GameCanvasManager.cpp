#include "game/lobby/GameCanvasManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/lobby/NotOfferedNotice.h"

namespace ScenesScripts::Lobby {

void GameCanvasManager::Button_Click_OpenGame(std::string_view sceneName) {
    // Without this check the loading screen would come up for a game that is not there.
    if (!engine::Engine::Current().scenes().Contains(sceneName)) {
        ShowNotOfferedNotice();
        return;
    }
    GameManager::LoadingSceneManager(std::string(sceneName));
}

void GameCanvasManager::Button_Click_Close() { engine::Destroy(gameObject()); }

}  // namespace ScenesScripts::Lobby
