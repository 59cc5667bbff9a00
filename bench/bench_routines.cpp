// Cost of RoutineScheduler::StepFrame with many routines alive.
#include <benchmark/benchmark.h>

#include "engine/async/RoutineScheduler.h"

namespace {

using engine::Routine;

class BenchOwner : public engine::Object {
public:
    BenchOwner() : Object("bench") {}
};

constexpr double kFrame = 1.0 / 60;

Routine WaitOnce(double seconds) { co_await engine::Wait(seconds); }

Routine WaitRepeatedly(double period) {
    for (;;) co_await engine::Wait(period);
}

Routine EveryFrame() {
    for (;;) co_await engine::NextFrame();
}

Routine PollForever(const bool& flag) {
    co_await engine::Until([&flag] { return flag; });
}

// The common case: routines waiting on long waits, none due this frame.
void BM_StepFrame_IdleWaits(benchmark::State& state) {
    BenchOwner owner;
    engine::TimeState time;
    engine::RoutineScheduler scheduler(time);
    for (int i = 0; i < state.range(0); ++i) scheduler.Start(WaitOnce(1e9 + i), owner);
    for (auto _ : state) {
        time.time += kFrame;
        scheduler.StepFrame();
    }
    state.counters["routines"] = static_cast<double>(scheduler.size());
}
BENCHMARK(BM_StepFrame_IdleWaits)->Arg(1000)->Arg(10000);

// Waits of 0.5 to 1.5 s that keep restarting: a few dozen wake each frame.
void BM_StepFrame_CyclingWaits(benchmark::State& state) {
    BenchOwner owner;
    engine::TimeState time;
    engine::RoutineScheduler scheduler(time);
    for (int i = 0; i < state.range(0); ++i) scheduler.Start(WaitRepeatedly(0.5 + (i % 100) / 100.0), owner);
    for (auto _ : state) {
        time.time += kFrame;
        scheduler.StepFrame();
    }
}
BENCHMARK(BM_StepFrame_CyclingWaits)->Arg(1000);

// Every routine resumes every frame: the per-resume cost.
void BM_StepFrame_AllResumeEachFrame(benchmark::State& state) {
    BenchOwner owner;
    engine::TimeState time;
    engine::RoutineScheduler scheduler(time);
    for (int i = 0; i < state.range(0); ++i) scheduler.Start(EveryFrame(), owner);
    for (auto _ : state) {
        time.time += kFrame;
        scheduler.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrame_AllResumeEachFrame)->Arg(1000);

// Conditions are checked every frame by nature.
void BM_StepFrame_PendingConditions(benchmark::State& state) {
    BenchOwner owner;
    engine::TimeState time;
    engine::RoutineScheduler scheduler(time);
    const bool flag = false;
    for (int i = 0; i < state.range(0); ++i) scheduler.Start(PollForever(flag), owner);
    for (auto _ : state) {
        time.time += kFrame;
        scheduler.StepFrame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepFrame_PendingConditions)->Arg(1000);

}  // namespace
