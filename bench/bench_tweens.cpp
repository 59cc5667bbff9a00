// Cost of one frame of the tween service with 1,000 tweens running, and a check that
// stepping allocates nothing (the "allocations/step" counter).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenService.h"

namespace {

// Raised by the replaced operator new at the end, from whichever thread allocates, hence atomic.
// Run reads it before and after its loop.
std::atomic<std::size_t> g_allocations{0};

class Target : public engine::Object {
public:
    Target() : Object("target") {}
    float value = 0;
    engine::Vector3 position;
    engine::Color color;
};

struct Scene {
    static constexpr int kCount = 1000;

    // Stays ahead of tweens, which is built from it: members are initialised in declaration order.
    engine::TimeState time;
    engine::TweenService tweens{time};
    std::vector<std::unique_ptr<Target>> targets;

    // mixed: a quarter each of float, Vector3, Color and shake tweens; otherwise all float.
    explicit Scene(bool mixed) {
        for (int i = 0; i < kCount; ++i) {
            auto& target = *targets.emplace_back(std::make_unique<Target>());
            // The lambdas keep this pointer by value. Each Target has its own heap block, so its
            // address holds while the targets vector grows.
            Target* t = &target;
            // Mixed gives 250 tweens of each kind: 0, 4, 8 are floats, 1, 5, 9 are Vector3 and so
            // on.
            const int kind = mixed ? i % 4 : 0;
            engine::Tween tween;
            if (kind == 0) {
                tween = tweens.To<float>(
                    target, [t] { return t->value; }, [t](float v) { t->value = v; }, 100, 2);
            } else if (kind == 1) {
                tween = tweens.To<engine::Vector3>(
                    target, [t] { return t->position; }, [t](engine::Vector3 v) { t->position = v; },
                    {300, 200, 0}, 2);
            } else if (kind == 2) {
                tween = tweens.To<engine::Color>(
                    target, [t] { return t->color; }, [t](engine::Color c) { t->color = c; },
                    engine::Color::Clear(), 2);
            } else {
                tween = tweens.Shake(
                    target, [t] { return t->position; }, [t](engine::Vector3 v) { t->position = v; }, 2,
                    {30, 30, 0}, 10, 90);
            }
            // One 2 s pass lasts only 120 frames of 1/60 s, so without endless loops the tweens
            // would end during a long run and the later frames would measure an empty service.
            tween.SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
        }
    }

    // Moves the clock by hand and then steps, so the cost of a frame doesn't depend on real time.
    void Frame() {
        ++time.frameCount;
        time.deltaTime = time.unscaledDeltaTime = 1.0f / 60;
        tweens.Step();
    }
};

void Run(benchmark::State& state, bool mixed) {
    Scene scene(mixed);
    scene.Frame();  // past the start values
    // Read after the first frame, so building the scene and whatever the first step allocates stay
    // out of the count.
    const std::size_t before = g_allocations.load();
    for (auto _ : state) {
        scene.Frame();
        benchmark::ClobberMemory();
    }
    // The average over the timed frames: 5 allocations in 1000 frames show as 0.005, so even a
    // rare one keeps the figure off zero.
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
    state.counters["active"] = static_cast<double>(scene.tweens.ActiveCount());
}

void BM_Step1000FloatTweens(benchmark::State& state) { Run(state, false); }
void BM_Step1000MixedTweens(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_Step1000FloatTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step1000MixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts every allocation of the program; GCC mistakes the free() of our own operator new
// for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Relaxed order is enough, because the number guards no other data. The default array new
    // calls this function too, so arrays are counted as well.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop
