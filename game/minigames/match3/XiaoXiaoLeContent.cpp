/*
 * Registers the match-3 content with the engine in one call: templates go to the resources, the
 * scene to the scene manager.
 */
#include "game/minigames/match3/XiaoXiaoLeContent.h"

#include "engine/core/Engine.h"
#include "game/minigames/match3/XiaoXiaoLeTemplates.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

void RegisterXiaoXiaoLeContent(engine::Engine& engine) {
    RegisterPlayTemplates(engine.resources());
    RegisterEffectTemplates(engine.resources());
    RegisterXiaoXiaoLeScene(engine.scenes());
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
