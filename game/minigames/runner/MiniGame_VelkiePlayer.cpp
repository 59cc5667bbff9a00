/*
 * Carries her jump through a cycle: Jump tweens her up as a kinematic body, a delayed SetState2
 * turns her dynamic so that gravity brings her down, and touching the ground makes her ready
 * again. RunState and the button's interactable flag guard the cycle together. Touching an
 * obstacle instead ends the run and brings the menu back.
 */
#include "game/minigames/runner/MiniGame_VelkiePlayer.h"

#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/popup/PopupManager.h"
#include "game/minigames/runner/JumpArt.h"
#include "game/minigames/runner/JumpPaths.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {

void MiniGame_VelkiePlayer::Jump() {
    // RunState stays 1 while she rises, so it is the disabled button that blocks a second press
    // until she lands.
    if (engine::Button* button = Touch.TryGet()) button->SetInteractable(false);
    engine::Debug::Log("Jump!");
    if (RunState != 1) return;
    engine::RectTransform* rect = rectp.TryGet();
    engine::Rigidbody2D* body = rigbody.TryGet();
    if (!rect || !body) return;
    // A kinematic body ignores gravity, which would otherwise pull against the tween.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    // The tween lasts 0.6 s but the fall begins at 0.45 s; it is kept in a member so that landing
    // can stop it.
    tweener = tweens.DoAnchorPos(*rect, {rect->anchoredPosition().x, JumpTop}, RiseSeconds);
    const engine::Ref<MiniGame_VelkiePlayer> self(this);
    tweens.DelayedCall(
        FallAfter,
        [self] {
            // The Ref is checked because she may be gone by the time the delay is over.
            if (self) self->SetState2();
        },
        this);
    Play(m_jumpSound, JumpArt::JumpSound.data());
}

void MiniGame_VelkiePlayer::SetState2() {
    if (engine::Rigidbody2D* body = rigbody.TryGet()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    RunState = 2;
    ChangeAni(2);
}

void MiniGame_VelkiePlayer::ChangeAni(int runState) {
    engine::Animator* animator = ani.TryGet();
    if (!animator) return;
    if (runState == 2) animator->Play("down");
    if (runState == 1) animator->Play("walk");
}

void MiniGame_VelkiePlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.TryGet();
    if (!other) return;
    if (other->CompareTag("glound")) {
        // Ends what is left of the rise, so it cannot lift her off the ground again.
        tweener.Kill();
        RunState = 1;
        if (engine::Button* button = Touch.TryGet()) button->SetInteractable(true);
        engine::Debug::Log("碰到了地面！");
    } else if (other->CompareTag("Obstacle")) {
        engine::Debug::Log("游戏结束！");
        if (engine::Animator* animator = ani.TryGet()) animator->SetEnabled(false);
        // The run's state component sees this in its next Update and offers the distance there.
        MiniGameRunStruct_Jump::GameState = false;
        engine::Engine::Current().resources().Instantiate(JumpPaths::Menu);
        Common::PopupManager::PopDynamicIsland("提示", "游戏结束");
        Play(m_hitSound, JumpArt::HitSound.data());
    }
}

void MiniGame_VelkiePlayer::Play(std::shared_ptr<const engine::AudioClip>& clip, const char* path) {
    engine::AudioSource* player = audioSource.TryGet();
    if (!player) return;
    // A missing or broken sound only costs the sound.
    try {
        // Loaded on first use and kept in the caller's member. If loading throws, the member stays
        // empty and the next call tries again.
        if (!clip) clip = engine::AudioClip::FromResource(path);
        player->PlayOneShot(clip);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The runner plays no sound ") + path + ": " + error.what());
    }
}

}  // namespace ScenesScripts::MiniGame::Jump
