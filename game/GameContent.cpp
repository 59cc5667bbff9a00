#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "game/frame/StartupContent.h"

namespace GameManager {

void RegisterGameContent(engine::Engine& engine) { RegisterStartupContent(engine); }

}  // namespace GameManager
