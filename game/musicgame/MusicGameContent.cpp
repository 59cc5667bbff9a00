/*
 * Registers the game's templates and then its scene with the engine it is given.
 */
#include "game/musicgame/MusicGameContent.h"

#include "engine/core/Engine.h"

namespace ScenesScripts::MusicGame {

void RegisterMusicGameContent(engine::Engine& engine) {
    RegisterMusicGameTemplates(engine.resources());
    RegisterMusicGameScene(engine.scenes());
}

}  // namespace ScenesScripts::MusicGame
