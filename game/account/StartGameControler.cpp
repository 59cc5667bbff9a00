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
#include "game/frame/popup/HeldMessages.h"
#include "game/lobby/LobbyPaths.h"
#include "game/save/GameDataManager.h"
#include "game/save/RecordLimits.h"

namespace GameManager {
namespace {

// What a sign-in with an account leaves in "UserInfo" (the sign-in panel takes only a 32-character
// token). Such a player pressing start keeps it: writing local play over it would turn off the
// cloud save they signed in for.
bool HoldsAccountSignIn(const Common::IniConfig& store) {
    return store.GetValue("UserInfo", "LoginType") == "account" &&
           store.GetValue("UserInfo", "IsLogin") == "True" &&
           CodePointCount(store.GetValue("UserInfo", "Token").value_or("")) == 32;
}

}  // namespace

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
    std::string failure;
    if (!HoldsAccountSignIn(*store)) {
        try {
            store->SetValue("UserInfo", "IsLogin", "True");
            store->SetValue("UserInfo", "Type", "Local");
            store->SetValue("UserInfo", "LoginType", "local");
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    // The record in use reaches the file before the lobby reads it for its nickname check, also when
    // the file there was damaged and only copied aside.
    GameDataManager::SaveNow();
    m_starting = true;
    LoadingSceneManager{ScenesScripts::Lobby::LobbyPaths::LobbyScene};
    // The lobby is reachable whatever the disk says (a full disk, a folder that cannot be written);
    // the player reads why in the lobby, since this screen is on its way out.
    if (!failure.empty()) Common::HeldMessages::PopMessage("错误", "设置无法保存：" + failure);
}

}  // namespace GameManager
