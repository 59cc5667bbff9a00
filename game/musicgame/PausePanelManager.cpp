/*
 * Stops play through the shared IsPlaying flag on opening and sends all three buttons through
 * CloseThen, which runs the chosen action after the popup has shrunk.
 */
#include "game/musicgame/PausePanelManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/musicgame/MusicGameErrors.h"
#include "game/musicgame/MusicGameManager.h"

namespace ScenesScripts::MusicGame {

namespace {

constexpr float kShrinkSeconds = 0.3f;

}  // namespace

void PausePanelManager::Awake() {
    MusicGameManager::IsPlaying = false;
    if (engine::Text* label = NowGarce.TryGet())
        label->SetText("得分：" + std::to_string(MusicGameManager::Score) + " 分");
}

void PausePanelManager::CloseThen(std::function<void()> then) {
    // The first choice wins: Retry pressed 0.1 s after Continue is dropped.
    if (m_closing) return;
    m_closing = true;
    Common::PopupLayer::LeaveAll(gameObject());
    engine::Transform* popup = Popup.TryGet();
    // With nothing to shrink, the action runs at once instead of being lost.
    if (!popup) {
        then();
        return;
    }
    engine::Engine::Current().tweens().DoScale(*popup, 0, kShrinkSeconds).OnComplete(std::move(then));
}

void PausePanelManager::Button_Click_Continue() {
    const engine::Ref<engine::GameObject> panel(gameObject());
    CloseThen([panel] {
        if (MusicGameManager* manager = MusicGameManager::OnEventSystem()) {
            // Runs after the shrinking, so the song stays held until the panel is out of sight;
            // sound, flag and clock then resume together.
            if (engine::AudioSource* player = manager->AudioPlayer.TryGet()) player->UnPause();
            MusicGameManager::IsPlaying = true;
            manager->ResumeClock();
        }
        if (panel) engine::Destroy(*panel);
    });
}

void PausePanelManager::Button_Click_Retry() {
    const engine::Ref<engine::GameObject> panel(gameObject());
    CloseThen([panel] {
        if (MusicGameManager* manager = MusicGameManager::OnEventSystem()) manager->MusicOver();
        if (panel) engine::Destroy(*panel);
    });
}

void PausePanelManager::Button_Click_Close() {
    // Needs neither manager nor panel, and leaves IsPlaying false.
    CloseThen([] { BackToLobby(); });
}

}  // namespace ScenesScripts::MusicGame
