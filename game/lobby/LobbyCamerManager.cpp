/*
 * Steps the lobby camera through a ring of animator states, with a sound for each step. NextScene
 * and BackScene share CameraIndex, wrap it and hand the entry to ToScene; a direct ToScene leaves
 * the index alone, so the next step counts on from the last stepped entry. A missing animator or
 * an engine error in the sound is logged, not passed to the caller.
 */
#include "game/lobby/LobbyCamerManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace ScenesScripts::Lobby {

void LobbyCamerManager::Start() { StateMachine(); }

engine::Animator* LobbyCamerManager::StateMachine() {
    // A press may come before the first run; the animator is looked up then.
    if (!M_Animator) {
        if (auto* own = GetComponent<engine::Animator>()) M_Animator = own;
    }
    if (engine::Animator* animator = M_Animator.TryGet()) return animator;
    engine::Debug::LogError("LobbyCamerManager on '" + gameObject().Path() +
                            "' has no Animator to move with");
    return nullptr;
}

void LobbyCamerManager::PlayMoveSound() {
    if (!m_soundLoaded) {
        // Set before the attempt, so a failed load is logged once and not tried again at later
        // presses.
        m_soundLoaded = true;
        try {
            m_moveSound = engine::AudioClip::FromResource(kMoveSound);
        } catch (const engine::EngineError& error) {
            engine::Debug::LogError(std::string("The camera moves silently: ") + error.what());
        }
    }
    engine::AudioSource* player = AudioPlayer_Effict.TryGet();
    if (!player || !m_moveSound) return;
    // A sound fault must not keep the camera where it is.
    try {
        player->PlayOneShot(m_moveSound);
    } catch (const engine::EngineError& error) {
        engine::Debug::LogError(std::string("The camera's move sound failed: ") + error.what());
    }
}

void LobbyCamerManager::NextScene() {
    PlayMoveSound();
    const int count = static_cast<int>(CameraAnimates.size());
    // With two entries, index 1 gives 1 + 1 >= 2 and wraps to 0.
    CameraIndex = CameraIndex + 1 >= count ? 0 : CameraIndex + 1;
    ToScene(CameraAnimates[CameraIndex]);
}

void LobbyCamerManager::BackScene() {
    PlayMoveSound();
    const int count = static_cast<int>(CameraAnimates.size());
    // From index 0 the step would be -1, so it wraps to count - 1, which is 1 for two entries.
    CameraIndex = CameraIndex - 1 < 0 ? count - 1 : CameraIndex - 1;
    ToScene(CameraAnimates[CameraIndex]);
}

void LobbyCamerManager::ToScene(std::string_view name) {
    if (engine::Animator* animator = StateMachine()) animator->Play(name);
}

}  // namespace ScenesScripts::Lobby
