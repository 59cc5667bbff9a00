#include "game/frame/Logo.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenService.h"
#include "game/frame/StartupPaths.h"

namespace GameManager {

namespace {
constexpr float kFadeSeconds = 1.5f;
}

void Logo::Awake() {
    engine::Engine::Current().resources().Instantiate(StartupPaths::Bootstrap);
    engine::Platform::SetTargetFrameRate(60);
}

void Logo::OnEnable() {
    // Routines can only start once the component is live, which is right after Awake;
    // the logo runs once per scene, not again when re-enabled.
    if (m_routineStarted) return;
    m_routineStarted = true;
    StartCoroutine(Run(this));
}

engine::Routine Logo::Run(Logo* self) {
    engine::Engine& engine = engine::Engine::Current();
    const std::shared_ptr<engine::AsyncOperation> next = engine.scenes().LoadSceneAsync(1);
    next->SetAllowSceneActivation(false);
    // A held load stops at 0.9: that is "ready".
    while (!next->isDone() && next->progress() < 0.9f) co_await engine::NextFrame();
    co_await engine::Wait(self->delayTime);
    if (engine::Image* logo = self->LogoImage.TryGet()) engine.tweens().DoFade(*logo, 1.0f, kFadeSeconds);
    co_await engine::Wait(kFadeSeconds);
    next->SetAllowSceneActivation(true);
}

}  // namespace GameManager
