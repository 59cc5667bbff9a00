#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class RectTransform;
class Rigidbody2D;
}  // namespace engine

namespace ScenesScripts::MiniGame::Jump {

/// Her on the track: the jump, and what her body runs into (the ground tagged "glound" lets her
/// jump again, anything tagged "Obstacle" ends the run).
class MiniGame_VelkiePlayer : public engine::Component, public engine::ICollisionHandler2D {
public:
    /// 1: on the ground, may jump; 2: falling back after a jump.
    static inline int RunState = 1;
    static inline engine::ProcessStateReset RunStateReset{RunState};

    /// The jump's top, her anchored y.
    static constexpr float JumpTop = 310;
    static constexpr float RiseSeconds = 0.6f;
    /// When she turns from rising (kinematic) to falling (dynamic).
    static constexpr float FallAfter = 0.45f;

    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Rigidbody2D> rigbody;
    engine::Ref<engine::RectTransform> rectp;
    engine::Ref<engine::Button> Touch;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Tween tweener;

    /// Bound to the jump button.
    void Jump();
    void SetState2();
    /// 2 plays "down", 1 plays "walk"; other values do nothing.
    void ChangeAni(int runState);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Play(std::shared_ptr<const engine::AudioClip>& clip, const char* path);

    std::shared_ptr<const engine::AudioClip> m_jumpSound, m_hitSound;
};

}  // namespace ScenesScripts::MiniGame::Jump
