#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/frame/AppAudio.h"

namespace ScenesScripts::Setting {

/// The user page: who is signed in, the nickname, the volumes, full screen and log-out.
class Setting_Usetting : public engine::Component {
public:
    engine::Ref<engine::Text> Text_Account;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Slider> Slider_Music;
    engine::Ref<engine::Slider> Slider_Effect;
    engine::Ref<engine::Slider> Slider_Voice;
    engine::Ref<engine::Text> Text_MusicValue;
    engine::Ref<engine::Text> Text_EffectValue;
    engine::Ref<engine::Text> Text_VoiceValue;
    engine::Ref<engine::Toggle> Toggle_FullScreen;

    /// Logs out: the user settings store's "UserInfo" becomes a signed-out local player, then the
    /// loading switch to "Game-Init". The save record is not touched.
    void Button_Click_LogOut();
    /// Opens the naming panel filled in with the nickname.
    void Button_Click_Rename();
    /// Stores and applies a volume (0 … 100).
    void Set_Volume(GameManager::AppAudio::Channel channel, float percent);
    /// Stores the choice ("Setting"/"FullScreen") and asks the window for it.
    void Set_FullScreen(bool fullScreen);

    /// "本地游玩" for a local player, else the account's id.
    static std::string AccountText();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ScenesScripts::Setting
