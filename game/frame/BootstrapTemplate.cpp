/*
 * Registers a template that puts a ServerManagerInit on its root, so instantiating
 * StartupPaths::Bootstrap, as Logo::Awake does, creates that component.
 */
#include "game/frame/BootstrapTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/frame/ServerManagerInit.h"
#include "game/frame/StartupPaths.h"

namespace GameManager {

void RegisterBootstrapTemplate(engine::Resources& resources) {
    resources.RegisterTemplate(StartupPaths::Bootstrap,
                               [](engine::GameObject& root) { root.AddComponent<ServerManagerInit>(); });
}

}  // namespace GameManager
