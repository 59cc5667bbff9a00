#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "game/account/StartScreenContent.h"
#include "game/focus/FocusContent.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/lobby/LobbyContent.h"
#include "game/story/StoryContent.h"

namespace GameManager {

void RegisterGameContent(engine::Engine& engine) {
    RegisterStartupContent(engine);
    RegisterLoadingContent(engine);
    Common::RegisterPopupContent(engine);
    ScenesScripts::Lobby::RegisterLobbyContent(engine);
    ScenesScripts::GalPlot::RegisterStoryContent(engine);
    RegisterStartScreenContent(engine);
    ScenesScripts::FocusClock::RegisterFocusContent(engine);
}

}  // namespace GameManager
