#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// The result panel: the score of the game just ended. Closing it shrinks it away (0.3 s) and
/// brings the song list back (it slides in over 0.5 s).
class OverPanelController : public engine::Component {
public:
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Transform> Popup;

    void Button_Click_Close();

protected:
    void Awake() override;

private:
    bool m_closing = false;
};

}  // namespace ScenesScripts::MusicGame
