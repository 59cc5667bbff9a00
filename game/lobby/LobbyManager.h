#pragma once

#include <string_view>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ScenesScripts::Lobby {

/// The lobby's display of the player (nickname, coins, affection), the nickname check at
/// entry, and the operations of the lobby's buttons.
class LobbyManager : public engine::Component {
public:
    engine::Ref<engine::Text> Text_LoveProgress;
    engine::Ref<engine::Text> Text_UserName;
    engine::Ref<engine::Slider> Slider_Love;
    engine::Ref<engine::Text> Text_Money;

    /// Opens the chat screen and plays "Start" on the camera; while the app has no chat
    /// screen, the notice of Button_Click_None instead.
    void Button_Click_AIChat();
    /// Moves the camera to the pet corner ("ToPet"), then opens the pet screen once the camera is
    /// there. Presses while the camera moves or the screen is open do nothing more.
    void Button_Click_Pet();
    /// Opens the settings canvas; while the app has none, the notice of Button_Click_None.
    void Button_Click_Setting();
    /// The notice for features this version does not offer yet.
    void Button_Click_None();
    /// The naming panel again, filled in with the nickname, for changing it (the avatar and the
    /// name in the top bar). Nothing while a naming panel is open.
    void Button_Click_Rename();

    /// Copies the save record into the labels and the slider (every physics step).
    void Refresh();

    /// Whether a save file's text asks for a nickname: its "Name" is empty or null. Raises
    /// engine::EngineError for text that is not a JSON object or lacks "Name".
    static bool SaveFileLacksName(std::string_view fileText);

protected:
    void Start() override;
    void FixedUpdate() override { Refresh(); }

private:
    engine::Task<void> CheckNickname();
    static engine::Routine OpenPetScreen(engine::Ref<LobbyManager> self);
    bool m_petScreenComing = false;
    static void PlayCameraState(std::string_view state);
};

}  // namespace ScenesScripts::Lobby
