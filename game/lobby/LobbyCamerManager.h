#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ScenesScripts::Lobby {

/// The lobby camera's moves between the room's areas (component of "Main Camera"). The
/// areas are states of the camera's animator; NextScene and BackScene step through
/// CameraAnimates with the move sound, ToScene plays any state silently.
class LobbyCamerManager : public engine::Component {
public:
    static constexpr const char* kMoveSound = "Audio/Effict/LobbyCameraMove";

    /// Plays the move sound.
    engine::Ref<engine::AudioSource> AudioPlayer_Effict;
    /// The camera's state machine: the Animator on this object, taken at the first run.
    engine::Ref<engine::Animator> M_Animator;
    const std::vector<std::string> CameraAnimates{"ToAIChat", "ToPet"};
    /// Position in CameraAnimates; 0 each time the lobby is entered.
    int CameraIndex = 0;

    /// The sound, then the next entry of CameraAnimates (after the last: the first).
    void NextScene();
    /// The sound, then the previous entry (before the first: the last).
    void BackScene();
    /// Plays the state without sound; CameraIndex stays.
    void ToScene(std::string_view name);

protected:
    void Start() override;

private:
    engine::Animator* StateMachine();
    void PlayMoveSound();

    std::shared_ptr<const engine::AudioClip> m_moveSound;
    bool m_soundLoaded = false;
};

}  // namespace ScenesScripts::Lobby
