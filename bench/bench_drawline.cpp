// The draw-line round's busiest frames: the player's long line (a mesh of some hundred points,
// each segment two collider triangles) resting on the ground over the dog while all five bees
// steer into it and slide along it. Each iteration is one frame of 1/60 s; the round is
// replayed from its start when it ends, outside the timing. The counter "worst" is the slowest
// frame seen, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/minigames/drawline/Cellular.h"
#include "game/minigames/drawline/DrawLineContent.h"

namespace {

using ScenesScripts::MiniGame::DrawLine::Cellular;

// A round up to the moment the bees are out and at the line: level 1, a roof over the dog.
void PlayIntoTheRound(engine::testing::Harness& harness, engine::testing::Pointer& pointer) {
    harness.engine().scenes().LoadScene("DuiGaoGao");
    harness.Step(3);
    pointer.Click("DrawLineMenu/MainPopup/Button_Level1");
    harness.Step(2);
    for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
        if (auto* hive = root->GetComponentInChildren<Cellular>()) hive->Seed(11);
    }
    const auto pixel = [](float x, float y) { return engine::Vector2{960 + x, 540 - y}; };
    pointer.MoveTo(pixel(-640, -320));
    pointer.Press();
    for (float y = -320; y < -60; y += 4) pointer.MoveTo(pixel(-640, y));
    for (float x = -640; x < -200; x += 4) pointer.MoveTo(pixel(x, -60));
    for (float y = -60; y >= -320; y -= 4) pointer.MoveTo(pixel(-200, y));
    pointer.Release();
    harness.RunFor(3.5);
}

void BM_DrawLineRoundFrame(benchmark::State& state) {
    engine::ResetProcessState();
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
    harness.engine().display() = {1920, 1080};
    harness.engine().scenes().Register({"Logo", [](engine::Scene& scene) { scene.CreateRoot("Logo"); }}, 0);
    GameManager::RegisterLoadingContent(harness.engine());
    Common::RegisterPopupContent(harness.engine());
    ScenesScripts::MiniGame::DrawLine::RegisterDrawLineContent(harness.engine());
    PlayIntoTheRound(harness, pointer);
    double worst = 0;
    for (auto _ : state) {
        if (harness.engine().scenes().GetActiveScene().name() != "DuiGaoGao" ||
            engine::GameObject::FindGameObjectsWithTag("Bee").empty()) {
            state.PauseTiming();
            PlayIntoTheRound(harness, pointer);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        harness.Step();
        worst = std::max(
            worst,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst"] = worst;
    engine::ResetProcessState();
}
BENCHMARK(BM_DrawLineRoundFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
