/*
 * Registers the bootstrap template with the engine's resources, then the logo and start scenes
 * with its scene manager.
 */
#include "game/frame/StartupContent.h"

#include "engine/core/Engine.h"
#include "game/frame/BootstrapTemplate.h"

namespace GameManager {

void RegisterStartupContent(engine::Engine& engine) {
    RegisterBootstrapTemplate(engine.resources());
    RegisterLogoScene(engine.scenes());
    RegisterGameInitScene(engine.scenes());
}

}  // namespace GameManager
