/*
 * Registers the runner's start menu with the resources and its scene with the scene manager.
 */
#include "game/minigames/runner/JumpContent.h"

#include "engine/core/Engine.h"

namespace ScenesScripts::MiniGame::Jump {

void RegisterJumpContent(engine::Engine& engine) {
    RegisterJumpMenu(engine.resources());
    RegisterJumpScene(engine.scenes());
}

}  // namespace ScenesScripts::MiniGame::Jump
