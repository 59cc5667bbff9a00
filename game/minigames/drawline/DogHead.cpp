/*
 * Decides how a round ends. StartGame starts a countdown and a bee's touch cuts it short; both
 * lead to EndGame, which announces the result and then loads scene 0. m_ended lets only the first
 * arrival announce, and m_stung, settled before that, picks the text and the sound.
 */
#include "game/minigames/drawline/DogHead.h"

#include <exception>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupManager.h"
#include "game/minigames/drawline/DrawLineArt.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::DrawLine {

void DogHead::Awake() {
    if (auto* image = GetComponent<engine::Image>()) image->SetAlphaHitTestMinimumThreshold(0.5f);
}

void DogHead::StartGame() {
    if (m_started) return;
    m_started = true;
    StartCoroutine(Countdown());
}

engine::Routine DogHead::Countdown() {
    // Each second is counted from the start, not from the frame the last one ended in, so ten of
    // them add up to 10 s and not to 10 s and up to ten frames.
    const double start = engine::Time::time();
    for (int second = 0; second < RoundSeconds; ++second) {
        if (engine::Text* label = countdownLabel.TryGet())
            label->SetText(std::to_string(RoundSeconds - second));
        const double due = start + second + 1;
        // With a start at 12.0 the first second is due at 13.0 and the tenth at 22.0. The small
        // tolerance keeps a rounding error from costing another frame.
        co_await engine::Until([due] { return engine::Time::time() >= due - 1e-6; });
    }
    if (engine::Text* label = countdownLabel.TryGet()) label->SetText("0");
    // A sting does not stop the countdown, so EndGame may already have run; m_ended keeps the
    // result from being announced twice.
    StartCoroutine(EndGame());
}

void DogHead::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.collider ? &collision.collider->gameObject() : nullptr;
    if (!other || !other->CompareTag("Bee")) return;
    // A bee that arrives after the time is up must not turn a win into a loss, so the flag is
    // frozen once the round has ended.
    if (!m_ended) m_stung = true;
    StartCoroutine(EndGame());
}

engine::Routine DogHead::EndGame() {
    engine::Debug::Log("游戏结束");
    if (!m_ended) {
        m_ended = true;
        Announce(m_stung);
    }
    co_await engine::Wait(1);
    engine::Engine::Current().scenes().LoadScene(0);
}

void DogHead::Announce(bool stung) {
    if (stung) {
        auto* image = GetComponent<engine::Image>();
        // Without an image component or a loaded picture the dog keeps its present look, and the
        // message still appears.
        if (auto picture = image ? TemplateKit::OptionalPicture(engine::Engine::Current().resources(),
                                                                DrawLineArt::DogStung)
                                 : nullptr)
            image->SetSprite(std::move(picture));
    }
    Common::PopupManager::PopDynamicIsland(stung ? "哎呀" : "成功",
                                           stung ? "小狗被蜜蜂蛰到了！" : "小狗安全了，真棒！");
    engine::AudioSource* player = audioSource.TryGet();
    if (!player) return;
    // An exception leaving here would end EndGame before its wait and the scene change, so a
    // failed sound is only logged.
    try {
        player->PlayOneShot(
            engine::AudioClip::FromResource(stung ? DrawLineArt::StingSound : DrawLineArt::SavedSound));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The round ends silently: ") + error.what());
    }
}

}  // namespace ScenesScripts::MiniGame::DrawLine
