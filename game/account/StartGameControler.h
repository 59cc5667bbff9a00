#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace GameManager {

/// The start screen ("GameObject/Scene/InitGame/StartGame"). When created it shows the
/// build's version and, until the player has read them ("UserInfo"/"IsReadInstructions"
/// is "True" in the settings store), the play instructions.
class StartGameControler : public engine::Component {
public:
    engine::Ref<engine::Text> GameVer;

    /// The start button: records local play ("UserInfo": IsLogin "True", Type "Local",
    /// LoginType "local", in this order), unless "UserInfo" holds a sign-in with an account
    /// (LoginType "account", IsLogin "True", a 32-character Token), which it leaves as it is;
    /// then switches to "Game-Lobby" behind the loading screen, saving the record first
    /// (GameDataManager::SaveNow). When the settings cannot be written it goes to the lobby all
    /// the same, and the player is told there ("错误"). A second press while the switch runs
    /// does nothing. Raises engine::EngineError when the settings store is not open.
    void StartGame();

    /// The instructions button: shows the play instructions again, the same popup as at the
    /// first start. Nothing while the switch to the lobby runs.
    void Button_Click_ShowInstructions();

protected:
    void Awake() override;

private:
    bool m_starting = false;
};

}  // namespace GameManager
