#include "game/account/GameMainMenuMananger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/account/StartScreenPaths.h"

namespace GameManager {

void GameMainMenuMananger::Awake() { ThisCanvas = &transform(); }

void GameMainMenuMananger::OnEnable() {
    // A routine stops when the component is disabled; enabled again before the screen was
    // shown, the wait starts over, and after it was shown there is no second one.
    if (m_shown) return;
    StartCoroutine(CheckHotUpdate(this));
}

engine::Routine GameMainMenuMananger::CheckHotUpdate(GameMainMenuMananger* self) {
    co_await engine::Wait(kDelaySeconds);
    self->m_shown = true;
    engine::Engine::Current().resources().Instantiate(StartScreenPaths::StartGame, self->ThisCanvas.TryGet());
}

}  // namespace GameManager
