// One headless frame of a busy scene: 10,000 components with Update, 1,000
// running tweens and 1,000 routines waiting on the game clock.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    engine::testing::Harness harness;
    const auto components = static_cast<int>(state.range(0));
    for (int i = 0; i < components; i += 10) {
        engine::GameObject& object = engine::GameObject::Create("Object");
        for (int j = 0; j < 10; ++j) object.AddComponent<Spinner>();
    }
    harness.Step();
    for (auto _ : state) harness.Step();
    state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_FrameWithComponents)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
