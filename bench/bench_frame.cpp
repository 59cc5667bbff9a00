// One headless frame of a busy scene: 10,000 components with Update, 1,000
// running tweens and 1,000 routines waiting on the game clock.
#include <benchmark/benchmark.h>

#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenService.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    float level = 0;

protected:
    void Update() override { angle += 1.0f; }
};

// Each wait lasts 1e9 seconds of game time, so the routines stay pending throughout the
// measurement.
engine::Routine WaitLong() {
    for (;;) co_await engine::Wait(1e9);
}

void BuildScene(engine::Engine& engine, int components, int tweens, int routines) {
    std::vector<Spinner*> spinners;
    // Ten components share one object, and the count is rounded up to full tens: 25 would give 3
    // objects with 30 spinners.
    for (int i = 0; i < components; i += 10) {
        engine::GameObject& object = engine::GameObject::Create("Object");
        for (int j = 0; j < 10; ++j) spinners.push_back(&object.AddComponent<Spinner>());
    }
    // Tween i drives spinner i, and routine i below runs on spinner i, so neither count may exceed
    // the number of spinners. The duration of 1e6 keeps the tweens from finishing during the run.
    for (int i = 0; i < tweens; ++i) {
        Spinner& target = *spinners[static_cast<std::size_t>(i)];
        engine.tweens()
            .To(
                target, [&target] { return target.level; }, [&target](float value) { target.level = value; },
                1.0f, 1e6f)
            .SetEase(engine::Ease::OutQuad);
    }
    for (int i = 0; i < routines; ++i) spinners[static_cast<std::size_t>(i)]->StartCoroutine(WaitLong());
}

void BM_Frame(benchmark::State& state) {
    engine::testing::Harness harness;
    BuildScene(harness.engine(), static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)));
    // The first frame after building the scene stays outside the timing.
    harness.Step();
    for (auto _ : state) harness.Step();
    // Reported so that a reader can check that the tweens and routines were still alive at the
    // end.
    state.counters["tweens"] = static_cast<double>(harness.engine().tweens().ActiveCount());
    state.counters["routines"] = static_cast<double>(harness.engine().routines().size());
}
BENCHMARK(BM_Frame)->Args({10'000, 0, 0})->Args({10'000, 1'000, 1'000})->Unit(benchmark::kMicrosecond);

}  // namespace
