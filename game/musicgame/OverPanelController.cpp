/*
 * Shows the final score, and on closing shrinks the panel, brings the song selection back and then
 * destroys itself.
 */
#include "game/musicgame/OverPanelController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/musicgame/MusicGameManager.h"
#include "game/musicgame/MusicGamePaths.h"

namespace ScenesScripts::MusicGame {

namespace {

constexpr float kShrinkSeconds = 0.3f;
constexpr float kSlideSeconds = 0.5f;

void BackToSongList() {
    MusicGameManager* manager = MusicGameManager::OnEventSystem();
    if (manager) {
        // The card lies under this mask, so the mask is switched on before the card slides in.
        if (engine::GameObject* mask = manager->GamePanel_Mask.TryGet()) mask->SetActive(true);
    }
    if (engine::GameObject* panel = engine::GameObject::Find(MusicGamePaths::ListPanel))
        engine::Engine::Current().tweens().DoAnchorPos(engine::RectOf(*panel), {0, 0}, kSlideSeconds);
}

}  // namespace

void OverPanelController::Awake() {
    if (engine::Text* label = ScoreText.TryGet())
        label->SetText(std::to_string(MusicGameManager::Score) + " 分");
}

void OverPanelController::Button_Click_Close() {
    // A second click or Escape during the 0.3 s would otherwise run the closing twice.
    if (m_closing) return;
    m_closing = true;
    Common::PopupLayer::LeaveAll(gameObject());
    // The panel may be gone when the tween ends; the song list still returns then, and only the
    // destroying is skipped.
    const engine::Ref<engine::GameObject> panel(gameObject());
    const auto then = [panel] {
        BackToSongList();
        if (panel) engine::Destroy(*panel);
    };
    engine::Transform* popup = Popup.TryGet();
    if (!popup) return then();
    engine::Engine::Current().tweens().DoScale(*popup, 0, kShrinkSeconds).OnComplete(then);
}

}  // namespace ScenesScripts::MusicGame
