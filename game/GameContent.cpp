#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "game/account/StartScreenTemplates.h"
#include "game/frame/PopupTemplates.h"
#include "game/frame/StartupContent.h"

namespace GameManager {

void RegisterGameContent(engine::Engine& engine) {
    RegisterStartupContent(engine);
    Common::RegisterPopupTemplates(engine.resources());
    RegisterStartScreen(engine);
}

}  // namespace GameManager
