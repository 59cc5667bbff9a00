/*
 * Passes one engine to the thirteen area registration functions in turn, so that a single call
 * makes the whole app's content known. Nothing is kept here between calls.
 */
#include "game/GameContent.h"

#include "engine/core/Engine.h"
#include "game/account/StartScreenContent.h"
#include "game/ai/ChatContent.h"
#include "game/focus/FocusContent.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/lobby/LobbyContent.h"
#include "game/minigames/drawline/DrawLineContent.h"
#include "game/minigames/match3/XiaoXiaoLeContent.h"
#include "game/minigames/runner/JumpContent.h"
#include "game/musicgame/MusicGameContent.h"
#include "game/settings/SettingContent.h"
#include "game/story/StoryContent.h"

namespace GameManager {

// A new area needs its include above and its call in this list; with only the include, it compiles
// but its content is never registered. No exception is caught here, so one thrown by an area
// leaves the areas after it unregistered.
void RegisterGameContent(engine::Engine& engine) {
    RegisterStartupContent(engine);
    RegisterLoadingContent(engine);
    Common::RegisterPopupContent(engine);
    ScenesScripts::Lobby::RegisterLobbyContent(engine);
    ScenesScripts::GalPlot::RegisterStoryContent(engine);
    ScenesScripts::Setting::RegisterSettingContent(engine);
    AI::RegisterAIChatContent(engine);
    ScenesScripts::MiniGame::XiaoXiaoLe::RegisterXiaoXiaoLeContent(engine);
    RegisterStartScreenContent(engine);
    ScenesScripts::FocusClock::RegisterFocusContent(engine);
    ScenesScripts::MiniGame::Jump::RegisterJumpContent(engine);
    ScenesScripts::MiniGame::DrawLine::RegisterDrawLineContent(engine);
    ScenesScripts::MusicGame::RegisterMusicGameContent(engine);
}

}  // namespace GameManager
