/*
 * Scrolls an obstacle leftwards every frame and destroys its object once the run stops or the
 * picture is wholly past the left edge.
 */
#include "game/minigames/runner/ObstacleMovement.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {

void ObstacleMovement::Update() {
    engine::RectTransform& rect = engine::RectOf(gameObject());
    engine::Vector2 position = rect.anchoredPosition();
    position.x -= MiniGameRunStruct_Jump::GameSpeed * engine::Time::deltaTime();
    rect.SetAnchoredPosition(position);
    if (!MiniGameRunStruct_Jump::GameState) {
        engine::Destroy(gameObject());
        return;
    }
    // The window's left edge is at x = 0 in window pixels.
    const engine::PixelRect bounds = rect.WorldBounds();
    // Tests the right edge, so a partly visible obstacle stays: x = -80 with width 100 gives 20
    // and it lives on.
    if (bounds.x + bounds.width < 0) {
        engine::Debug::Log("障碍物离开了画面");
        engine::Destroy(gameObject());
    }
}

}  // namespace ScenesScripts::MiniGame::Jump
