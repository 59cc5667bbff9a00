#include "game/frame/BootstrapTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/frame/ServerManagerInit.h"

namespace GameManager {

void RegisterBootstrapTemplate(engine::Resources& resources) {
    resources.RegisterTemplate("GameObject/Server/ServerManager", [](engine::GameObject& root) {
        root.AddComponent<ServerManagerInit>();
    });
}

}  // namespace GameManager
