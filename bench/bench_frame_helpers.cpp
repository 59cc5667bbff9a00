// IniConfig.SetValue rewrites and syncs the whole file on every change; AppLogger.Log opens, appends
// and closes the day's file on every line. Both run in a fresh temporary folder.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "game/frame/AppLogger.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

void IniConfigSetValueOn200Keys(benchmark::State& state) {
    TempDir dir;
    Common::IniConfig store(dir / "Config/GameCommonConfig.ini");
    for (int i = 0; i < 200; ++i) {
        store.SetValue("Section" + std::to_string(i % 10), "Key" + std::to_string(i),
                       "value " + std::to_string(i));
    }
    long long change = 0;
    for (auto _ : state) {
        store.SetValue("Section3", "Key13", "changed " + std::to_string(change++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IniConfigSetValueOn200Keys)->Unit(benchmark::kMicrosecond);

void IniConfigSaveSettingsOn200Keys(benchmark::State& state) {
    TempDir dir;
    Common::IniConfig store(dir / "a.ini");
    for (int i = 0; i < 200; ++i) {
        store.SetValue("Section" + std::to_string(i % 10), "Key" + std::to_string(i),
                       "value " + std::to_string(i));
    }
    for (auto _ : state) store.Save();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IniConfigSaveSettingsOn200Keys)->Unit(benchmark::kMicrosecond);

TempDir& LogDataFolder() {
    static TempDir dir;
    return dir;
}

void AppLoggerLog(benchmark::State& state) {
    // Thread 0 sets up before the loop's start barrier; the lines would flood the console otherwise.
    if (state.thread_index() == 0) {
        engine::Debug::SetEcho(false);
        engine::Platform::Configure({.dataDir = LogDataFolder().Path()}, engine::Environment{});
    }
    const std::string message =
        "Button_Click_Start pressed by the benchmark, thread " + std::to_string(state.thread_index());
    for (auto _ : state) Common::AppLogger::Log(message, "operate");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AppLoggerLog)->Unit(benchmark::kMicrosecond)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
