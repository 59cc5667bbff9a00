// The rhythm game's per-frame cost while a song plays: the real scene with foods fading in (each a
// 2 s colour tween on its image) and the draw commands of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiRenderer.h"
#include "game/frame/popup/PopupContent.h"
#include "game/musicgame/FoodManager.h"
#include "game/musicgame/ListItemController.h"
#include "game/musicgame/MusicGameContent.h"
#include "game/musicgame/MusicGameManager.h"
#include "game/musicgame/MusicGamePaths.h"

namespace {

using namespace ScenesScripts::MusicGame;

struct PlayingSong {
    PlayingSong() : harness(Roots()) {
        engine::ResetProcessState();
        harness.engine().display() = {1920, 1080};
        Common::RegisterPopupContent(harness.engine());
        RegisterMusicGameContent(harness.engine());
        harness.engine().scenes().LoadScene(MusicGamePaths::Scene);
        harness.Step(3);
        ListItemController::SelectID = "1";
        manager = MusicGameManager::OnEventSystem();
        manager->Button_Click_StartGame("");
        harness.RunUntil([] { return MusicGameManager::IsPlaying; }, 2);
        // Only the benchmark's own foods: the song's beats would add more as it plays.
        MusicGameManager::Beats.clear();
        panel = &harness.Require("MainCanvas/Panel");
    }
    ~PlayingSong() { engine::ResetProcessState(); }

    static std::vector<std::filesystem::path> Roots() {
        engine::Platform::Configure({.dataDir = std::filesystem::temp_directory_path()},
                                    engine::Settings::FromText("", {}));
        return engine::Platform::ResourceRoots();
    }
    /// Foods on show, topped up to `count`; each new one starts its fade.
    void TopUp(int count) {
        for (int i = static_cast<int>(panel->childCount()); i < count; ++i) {
            engine::GameObject& food =
                harness.engine().resources().Instantiate(MusicGamePaths::Food, &panel->transform());
            food.GetComponent<FoodManager>()->Create(1 + i % 2);
        }
    }

    engine::testing::Harness harness;
    MusicGameManager* manager = nullptr;
    engine::GameObject* panel = nullptr;
};

void BM_MusicGameFrame(benchmark::State& state) {
    PlayingSong song;
    const int foods = static_cast<int>(state.range(0));
    song.TopUp(foods);
    song.harness.Step();
    engine::Scene& scene = song.harness.engine().scenes().GetActiveScene();
    for (auto _ : state) {
        // A food lives 2 s: new ones replace those that went, outside the measured time.
        if (static_cast<int>(song.panel->childCount()) < foods) {
            state.PauseTiming();
            song.TopUp(foods);
            state.ResumeTiming();
        }
        song.harness.Step();
        engine::DrawList draw;
        engine::CollectCanvasDrawCommands(scene, draw);
        benchmark::DoNotOptimize(draw.commands().data());
    }
    state.counters["foods"] = foods;
}
BENCHMARK(BM_MusicGameFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
