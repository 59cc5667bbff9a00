/*
 * Registers the menu and level templates, then the scene, whose builder instantiates the menu by
 * its path when it runs.
 */
#include "game/minigames/drawline/DrawLineContent.h"

#include "engine/core/Engine.h"
#include "game/minigames/drawline/DrawLineLevels.h"

namespace ScenesScripts::MiniGame::DrawLine {

void RegisterDrawLineContent(engine::Engine& engine) {
    RegisterDrawLineMenu(engine.resources());
    RegisterDrawLineLevels(engine.resources());
    RegisterDrawLineScene(engine.scenes());
}

}  // namespace ScenesScripts::MiniGame::DrawLine
