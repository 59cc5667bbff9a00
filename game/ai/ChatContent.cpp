/*
 * Fills one engine's template and scene registries with all chat content.
 */
#include "game/ai/ChatContent.h"

#include "engine/core/Engine.h"

namespace AI {

void RegisterAIChatContent(engine::Engine& engine) {
    RegisterChatTemplates(engine.resources());
    RegisterChatTestScene(engine.scenes());
}

}  // namespace AI
