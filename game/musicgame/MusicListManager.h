#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace ScenesScripts::MusicGame {

/// The song list: when created it reads "Audio/VelkieMusic/info" and makes an item per song under
/// ContentPanel, titled and named by the song. A list that cannot be read is reported by the "错误"
/// message and stays empty.
class MusicListManager : public engine::Component {
public:
    engine::Ref<engine::Transform> ContentPanel;

    /// Back to the lobby.
    void Button_Click_Close();

protected:
    void Start() override;
};

}  // namespace ScenesScripts::MusicGame
