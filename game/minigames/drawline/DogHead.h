#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "game/minigames/drawline/LineBase.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace ScenesScripts::MiniGame::DrawLine {

/// The dog's head: from the line's end it holds out `RoundSeconds`; a bee's touch ends the
/// round at once. Either way the app starts again from its logo scene a second later.
class DogHead : public engine::Component, public engine::ICollisionHandler2D, public IStartGameHandler {
public:
    static constexpr int RoundSeconds = 10;

    /// Where the seconds left are shown, when the scene has such a label.
    engine::Ref<engine::Text> countdownLabel;
    engine::Ref<engine::AudioSource> audioSource;

    void StartGame() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    /// Whether a bee reached the dog.
    bool stung() const { return m_stung; }
    bool ended() const { return m_ended; }

protected:
    void Awake() override;

private:
    engine::Routine Countdown();
    engine::Routine EndGame();
    void Announce(bool stung);

    bool m_started = false;
    bool m_ended = false;
    bool m_stung = false;
};

}  // namespace ScenesScripts::MiniGame::DrawLine
