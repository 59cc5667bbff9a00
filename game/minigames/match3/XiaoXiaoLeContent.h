#pragma once

namespace engine {
class Engine;
}

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The scene "XiaoXiaoLe", the play field, the fruit, tile and effect templates. Call once.
void RegisterXiaoXiaoLeContent(engine::Engine& engine);

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
