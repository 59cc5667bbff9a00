#pragma once

namespace engine {
class Engine;
}

namespace GameManager {

/// "GameObject/UI/LoadingSceneManagerCanvas": the loading canvas of the scene switch. Call once
/// per engine.
void RegisterLoadingContent(engine::Engine& engine);

}  // namespace GameManager
