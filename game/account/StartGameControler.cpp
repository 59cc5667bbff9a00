#include "game/account/StartGameControler.h"

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/ServerManager.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/lobby/LobbyPaths.h"

namespace GameManager {

void StartGameControler::Awake() {
    if (engine::Text* version = GameVer.TryGet()) version->SetText("Ver ： " + engine::Platform::Version());
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store || store->GetValue("UserInfo", "IsReadInstructions") != "True") {
        engine::Engine::Current().resources().Instantiate(StartScreenPaths::PlayInstructions);
    }
    // The start button leads to the lobby: its pictures decode while the player looks at this screen.
    engine::Engine::Current().scenes().Prefetch(ScenesScripts::Lobby::LobbyPaths::LobbyScene);
}

void StartGameControler::Button_Click_ShowInstructions() {
    if (m_starting) return;
    engine::Engine::Current().resources().Instantiate(StartScreenPaths::PlayInstructions);
}

void StartGameControler::StartGame() {
    if (m_starting) return;
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store) throw engine::EngineError("StartGame: the settings store is not open yet");
    store->SetValue("UserInfo", "IsLogin", "True");
    store->SetValue("UserInfo", "Type", "Local");
    store->SetValue("UserInfo", "LoginType", "local");
    // Set only once the keys are written: after a failed write the button can be pressed again.
    m_starting = true;
    LoadingSceneManager(ScenesScripts::Lobby::LobbyPaths::LobbyScene);
}

}  // namespace GameManager
