#pragma once

namespace engine {
class Engine;
}

namespace GameManager {

/// Registers every scene and object template of the app on the engine: each area's
/// Register<Area>Content, declared in its <Area>Content.h.
void RegisterGameContent(engine::Engine& engine);

/// The build order's first scene: where the app starts.
inline constexpr int kFirstSceneIndex = 0;

}  // namespace GameManager
