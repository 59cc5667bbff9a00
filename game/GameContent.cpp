#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "game/frame/BootstrapTemplate.h"

namespace GameManager {

void RegisterGameContent(engine::Engine& engine) { RegisterBootstrapTemplate(engine.resources()); }

}  // namespace GameManager
