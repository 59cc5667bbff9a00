/*
 * Runs the user page: account, nickname, volumes, full screen and logging out. Start shows the
 * stored values once, while Update keeps following the nickname and the window state, which can
 * change outside this page. Values are put into the widgets without notifying, so only the
 * player's own input reaches Set_Volume and Set_FullScreen, which apply it and store it.
 */
#include "game/settings/Setting_Usetting.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/frame/ServerManager.h"
#include "game/frame/StartupPaths.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/frame/popup/PopupManager.h"
#include "game/lobby/LobbyPaths.h"
#include "game/lobby/NameSetPanelManager.h"
#include "game/save/GameDataManager.h"

namespace ScenesScripts::Setting {

namespace {

using GameManager::AppAudio;

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

// Finds the percentage text that belongs to a channel. The result can be null when the page has no
// such label, so callers test it.
engine::Text* ValueLabel(Setting_Usetting& page, AppAudio::Channel channel) {
    switch (channel) {
        case AppAudio::Channel::Music:
            return page.Text_MusicValue.TryGet();
        case AppAudio::Channel::Effect:
            return page.Text_EffectValue.TryGet();
        case AppAudio::Channel::Voice:
            return page.Text_VoiceValue.TryGet();
    }
    return nullptr;
}

}  // namespace

// Shows an account only if all the stored values agree: IsLogin is exactly "True", LoginType is
// "account" and UID is neither empty nor "-1". UID "42" then gives "账户 42"; anything else,
// including a store that isn't open, counts as local play.
std::string Setting_Usetting::AccountText() {
    const auto& store = GameManager::ServerManager::Config::GameCommonConfig;
    if (!store) return "本地游玩";
    const std::string loginType = store->GetValue("UserInfo", "LoginType").value_or("");
    const std::string uid = store->GetValue("UserInfo", "UID").value_or("");
    const bool signedIn = store->GetValue("UserInfo", "IsLogin").value_or("") == "True";
    if (!signedIn || loginType != "account" || uid.empty() || uid == "-1") return "本地游玩";
    return "账户 " + uid;
}

void Setting_Usetting::Start() {
    if (auto* account = Text_Account.TryGet()) account->SetText(AccountText());
    const struct {
        engine::Slider* slider;
        AppAudio::Channel channel;
    } volumes[] = {{Slider_Music.TryGet(), AppAudio::Channel::Music},
                   {Slider_Effect.TryGet(), AppAudio::Channel::Effect},
                   {Slider_Voice.TryGet(), AppAudio::Channel::Voice}};
    for (const auto& volume : volumes) {
        const int percent = AppAudio::StoredVolume(volume.channel);
        // Set without notifying, so showing the stored volume doesn't store it again. The listener
        // therefore doesn't run, and the label has to be set separately below.
        if (volume.slider) volume.slider->SetValueWithoutNotify(static_cast<float>(percent));
        if (engine::Text* label = ValueLabel(*this, volume.channel)) label->SetText(PercentText(percent));
    }
    // Fills in the nickname and the toggle at once instead of waiting for the next Update.
    Update();
}

void Setting_Usetting::Update() {
    // The nickname changes in the naming panel, full screen with F11 too.
    if (auto* name = Text_Name.TryGet()) {
        const std::string& nickname = GameManager::GameDataManager::GameData.Name;
        const std::string shown = nickname.empty() ? "（还没有昵称）" : nickname;
        // Update runs again and again, so the text is set only when it differs.
        if (name->text() != shown) name->SetText(shown);
    }
    // Notifying here would call Set_FullScreen for a change that the window has already made.
    if (auto* toggle = Toggle_FullScreen.TryGet(); toggle && toggle->isOn() != engine::Platform::FullScreen())
        toggle->SetIsOnWithoutNotify(engine::Platform::FullScreen());
}

void Setting_Usetting::Button_Click_LogOut() {
    try {
        const auto& store = GameManager::ServerManager::Config::GameCommonConfig;
        if (!store) throw engine::EngineError("The settings store is not open");
        // IsLogin is cleared first, so AccountText already reports local play even if one of the
        // later writes fails.
        store->SetValue("UserInfo", "IsLogin", "False");
        store->SetValue("UserInfo", "UID", "");
        store->SetValue("UserInfo", "Token", "");
        store->SetValue("UserInfo", "Type", "Local");
        store->SetValue("UserInfo", "LoginType", "Local");
    } catch (const std::exception& error) {
        Common::PopupManager::PopMessage("错误", std::string("退出登录失败：") + error.what());
        // Stays on the page after a failure; the start scene is loaded only when every value was
        // written.
        return;
    }
    GameManager::LoadingSceneManager{GameManager::StartupPaths::InitScene};
}

void Setting_Usetting::Button_Click_Rename() {
    // A second click while the naming panel is open must not put another one on top.
    if (engine::GameObject::Find("NameSetCanvas")) return;
    engine::GameObject& panel =
        engine::Engine::Current().resources().Instantiate(Lobby::LobbyPaths::NameSetCanvas);
    if (auto* manager = panel.GetComponentInChildren<Lobby::NameSetPanelManager>(true))
        manager->OfferRename(GameManager::GameDataManager::GameData.Name);
}

void Setting_Usetting::Set_Volume(AppAudio::Channel channel, float percent) {
    // Rounded to the nearest whole percent, so 49.6 is shown and stored as 50. The label changes
    // before the volume is stored and keeps the new number even if storing fails, which is only
    // logged.
    const int whole = static_cast<int>(std::lround(percent));
    if (engine::Text* label = ValueLabel(*this, channel)) label->SetText(PercentText(whole));
    try {
        AppAudio::SetVolume(channel, whole);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The volume could not be kept: ") + error.what());
    }
}

// The window switches first, so the choice takes effect even when it can't be stored. A store that
// isn't open is passed over silently here, whereas logging out treats it as an error.
void Setting_Usetting::Set_FullScreen(bool fullScreen) {
    engine::Platform::SetFullScreen(fullScreen);
    try {
        if (const auto& store = GameManager::ServerManager::Config::GameCommonConfig)
            store->SetValue("Setting", "FullScreen", fullScreen ? "True" : "False");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The full-screen choice could not be kept: ") + error.what());
    }
}

}  // namespace ScenesScripts::Setting
