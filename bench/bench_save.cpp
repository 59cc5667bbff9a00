// Cost of GameDataManager::SaveDataToFile for a player with many finished plots: duplicate removal,
// the JSON text and the atomic replacement of gameData.json.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "game/save/GameDataManager.h"

namespace {

using GameManager::GameDataManager;

void BM_SaveDataToFile(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "velkie-bench-XXXXXX").string();
    // mkdtemp writes the generated name over the X's in place, so from here on folder holds the
    // real directory.
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Platform::Configure({.dataDir = folder}, engine::Settings::FromText("", {}));
    // The save path must point into the temporary folder before the first save, and remove_all
    // below deletes everything written there.
    GameDataManager::Path = std::filesystem::path(folder) / "gameData.json";
    GameDataManager::GameData = {};
    GameDataManager::GameData.Name = "小明";
    GameDataManager::GameData.LoveLevel = 0.35f;
    for (int i = 0; i < state.range(0); ++i) {
        // The ids all differ. Entries 0, 3, 6 and so on stay unfinished, so 1000 entries hold 334
        // unfinished plots and 666 finished ones.
        GameDataManager::GameData.PlotData.push_back({"Plot-" + std::to_string(i), i % 3 != 0});
    }
    for (auto _ : state) {
        GameDataManager::SaveDataToFile();
        benchmark::DoNotOptimize(GameDataManager::JsonGameData.data());
    }
    // The length of the text the last save left in JsonGameData, to set beside the time.
    state.counters["bytes"] = static_cast<double>(GameDataManager::JsonGameData.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveDataToFile)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
