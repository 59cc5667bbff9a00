/*
 * Registers the lobby's scene with the scene manager and its three canvases with the resources, in
 * one call.
 */
#include "game/lobby/LobbyContent.h"

#include "engine/core/Engine.h"

namespace ScenesScripts::Lobby {

void RegisterLobbyContent(engine::Engine& engine) {
    RegisterLobbyScene(engine.scenes());
    RegisterNameSetCanvas(engine.resources());
    RegisterGameCanvas(engine.resources());
    RegisterPetSelectCanvas(engine.resources());
}

}  // namespace ScenesScripts::Lobby
