#pragma once

namespace engine {
class Resources;
}

namespace GameManager {

/// "GameObject/Server/ServerManager": the bootstrap object that fills the locator.
void RegisterBootstrapTemplate(engine::Resources& resources);

}  // namespace GameManager
