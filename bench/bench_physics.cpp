// One physics step of a pile: 200 boxes resting on a floor and on one another, so every step
// solves their contacts and writes 200 poses back to their Transforms. The floor is a slowly
// sliding kinematic body that carries the pile along, so no body falls asleep.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/Harness.h"

namespace {

void BM_PhysicsStep200Bodies(benchmark::State& state) {
    engine::testing::Harness harness{{}, 0.02};
    auto& world = harness.engine().Service<engine::PhysicsWorld2D>();
    auto& floor = engine::GameObject::Create("floor");
    floor.transform().SetPosition({0, -0.5f});
    floor.AddComponent<engine::BoxCollider2D>().SetSize({60, 1});
    auto& conveyor = floor.AddComponent<engine::Rigidbody2D>();
    conveyor.SetBodyType(engine::RigidbodyType2D::Kinematic);
    conveyor.SetVelocity({0.05f, 0});  // above the solver's sleep tolerance of 0.01
    for (int i = 0; i < 200; ++i) {
        auto& box = engine::GameObject::Create("box");
        box.transform().SetPosition(
            {static_cast<float>(i % 20) * 1.1f - 11, 0.5f + static_cast<float>(i / 20) * 1.05f});
        box.AddComponent<engine::BoxCollider2D>();
        box.AddComponent<engine::Rigidbody2D>();
    }
    harness.Step(50);  // let the pile settle into its contacts
    for (auto _ : state) world.Step(0.02f);
    state.counters["contacts"] = static_cast<double>(world.touchingContactCount());
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
