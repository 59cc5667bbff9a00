// One frame of the jump runner in the middle of a run: the backgrounds scrolling, obstacles
// coming in and moving, her body and the obstacles' colliders stepped by the physics, the
// animator and the distance label. Frames are 1/60 s on the manual clock. When an obstacle
// ends the run, the restart from the menu is left out of the timing.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/minigames/runner/JumpContent.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"
#include "game/minigames/runner/Obstacle.h"

namespace {

using ScenesScripts::MiniGame::Jump::MiniGameRunStruct_Jump;

void BM_RunnerFrame(benchmark::State& state) {
    engine::ResetProcessState();
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
    harness.engine().display() = {1920, 1080};
    GameManager::RegisterLoadingContent(harness.engine());
    Common::RegisterPopupContent(harness.engine());
    ScenesScripts::MiniGame::Jump::RegisterJumpContent(harness.engine());
    harness.engine().scenes().LoadScene("Jump");
    harness.Step(3);
    auto& generator = *harness.Require("MainCanvas/ObstacleCreator")
                           .GetComponent<ScenesScripts::MiniGame::Jump::Obstacle>();
    generator.Seed(5);
    // Closer together than in the game, so every frame has several on the track.
    generator.minInterval = 0.4f;
    generator.maxInterval = 0.8f;
    int restarts = 0;
    for (auto _ : state) {
        if (!MiniGameRunStruct_Jump::GameState) {
            state.PauseTiming();
            harness.Step(2);
            pointer.Click("MiniGame_Jump_Menu/MainPopup/Button_Start");
            ++restarts;
            state.ResumeTiming();
        }
        harness.Step();
    }
    state.counters["restarts"] = restarts;
    state.counters["obstacles"] =
        static_cast<double>(engine::GameObject::FindGameObjectsWithTag("Obstacle").size());
    engine::ResetProcessState();
}
BENCHMARK(BM_RunnerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
