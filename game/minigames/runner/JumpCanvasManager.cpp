/*
 * Handles a canvas's quit button by destroying the canvas object and then starting the change to
 * the lobby scene.
 */
#include "game/minigames/runner/JumpCanvasManager.h"

#include "engine/core/GameObject.h"
#include "game/frame/loading/LoadingSceneManager.h"

namespace ScenesScripts::MiniGame::Jump {

void JumpCanvasManager::Button_Click_Quit() {
    engine::Destroy(gameObject());
    GameManager::LoadingSceneManager("Game-Lobby");
}

}  // namespace ScenesScripts::MiniGame::Jump
