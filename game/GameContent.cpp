#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "game/account/StartScreenTemplates.h"
#include "game/frame/StartupContent.h"
#include "game/frame/popup/PopupTemplates.h"
#include "game/lobby/LobbyContent.h"
#include "game/story/GalScene.h"
#include "game/story/PlotListContent.h"

namespace GameManager {

void RegisterGameContent(engine::Engine& engine) {
    RegisterStartupContent(engine);
    Common::RegisterPopupTemplates(engine.resources());
    ScenesScripts::Lobby::RegisterLobbyContent(engine);
    ScenesScripts::GalPlot::RegisterPlotListContent(engine);
    ScenesScripts::GalPlot::RegisterGalContent(engine);
    RegisterStartScreen(engine);
}

}  // namespace GameManager
