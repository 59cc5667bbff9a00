#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// The pause panel. It holds the game while open and shows the score so far. Each button first
/// shrinks the panel away (0.3 s), then continues the song, ends the game (the result panel), or
/// goes back to the lobby.
class PausePanelManager : public engine::Component {
public:
    engine::Ref<engine::Transform> Popup;
    engine::Ref<engine::Text> NowGarce;

    void Button_Click_Continue();
    /// Ends the game: the result panel shows the score.
    void Button_Click_Retry();
    void Button_Click_Close();

protected:
    void Awake() override;

private:
    void CloseThen(std::function<void()> then);
    bool m_closing = false;
};

}  // namespace ScenesScripts::MusicGame
