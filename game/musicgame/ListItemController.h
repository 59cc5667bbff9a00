#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// One song of the song list, named by its song id. It shows its selection mark exactly while it
/// is the selected song; the selection outlives the scene, so coming back shows it still marked.
class ListItemController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Circle;
    engine::Ref<engine::Text> Title;
    std::string id;

    /// The selected song id; empty until a song is chosen.
    static inline std::string SelectID;
    static inline engine::ProcessStateReset SelectIDReset{SelectID};

    void Button_Click_Select();

protected:
    void Update() override;
};

}  // namespace ScenesScripts::MusicGame
