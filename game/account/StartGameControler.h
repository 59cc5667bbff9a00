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
    /// LoginType "local", in this order) and switches to "Game-Lobby" behind the loading
    /// screen, saving the record first (GameDataManager::SaveNow). When the settings cannot be
    /// written it goes to the lobby all the same, and the player is told there ("错误"). A
    /// second press while the switch runs does nothing. Raises engine::EngineError when the
    /// settings store is not open.
    void StartGame();

protected:
    void Awake() override;

private:
    bool m_starting = false;
};

}  // namespace GameManager
