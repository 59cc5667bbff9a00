/*
 * Compares the motion of bodies with values worked out by hand: free fall, drag, forces and
 * impulses, fast bodies at thin obstacles, and the exchange of poses between body and Transform.
 * Each test places boxes through the fixture, runs a fixed number of 0.02 s steps and reads
 * position or velocity. Many set gravity to zero so that a single influence is left to measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/EdgeCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

TEST_F(PhysicsTest, BodiesFallAtGravityOnePhysicsStepPerFixedStep) {
    GameObject& falling = Box("falling", {0, 10});
    harness.Step(50);
    // Semi-implicit Euler over n steps of h: v = −g·n·h, y = y0 − g·h²·n(n+1)/2.
    const float h = 0.02f, g = 9.81f, n = 50;
    EXPECT_NEAR(Body(falling).velocity().y, -g * n * h, 1e-3);
    // The sum gives 10 − 5.003 = 4.997. The continuous formula g·t²/2 would give 5.095, which the
    // tolerance tells apart, so a change of step length or integrator shows up here.
    EXPECT_NEAR(falling.transform().position().y, 10 - g * h * h * n * (n + 1) / 2, 1e-3);
    EXPECT_EQ(falling.transform().position().x, 0);
}

TEST_F(PhysicsTest, GravityScaleAndWorldGravityShapeTheFall) {
    world.SetGravity({0, -2});
    GameObject& half = Box("half", {0, 0});
    Body(half).SetGravityScale(0.5f);
    GameObject& floating = Box("floating", {5, 0});
    Body(floating).SetGravityScale(0);
    harness.Step(10);
    // Half of −2 over ten steps of 0.02 s makes −0.2.
    EXPECT_NEAR(Body(half).velocity().y, -1 * 10 * 0.02f, 1e-4);
    EXPECT_EQ(floating.transform().position().y, 0);
}

TEST_F(PhysicsTest, LinearDragDividesTheVelocityEachStep) {
    world.SetGravity({0, 0});
    GameObject& sliding = Box("sliding", {0, 0});
    Body(sliding).SetVelocity({10, 0});
    Body(sliding).SetDrag(2);
    harness.Step(25);
    // Each step divides by 1.04, so after 25 steps about 3.75 is left; a true exponential decay
    // would leave 3.68.
    EXPECT_NEAR(Body(sliding).velocity().x, 10 * std::pow(1 / (1 + 0.02f * 2), 25.0f), 1e-3);
}

TEST_F(PhysicsTest, ForcesActOverOneStepAndImpulsesAtOnce) {
    world.SetGravity({0, 0});
    GameObject& pushed = Box("pushed", {0, 0});
    Body(pushed).SetMass(2);
    Body(pushed).AddForce({100, 0});
    // Placed five units above the other box so that the two do not touch.
    GameObject& kicked = Box("kicked", {0, 5});
    Body(kicked).SetMass(2);
    Body(kicked).AddForce({0, 3}, ForceMode2D::Impulse);
    harness.Step(3);
    // 100 · 0.02 / 2 = 1; a force that stayed on for all three steps would give 3. The impulse is
    // divided by the mass alone, 3 / 2, whatever the step length.
    EXPECT_NEAR(Body(pushed).velocity().x, 100 * 0.02f / 2, 1e-4);  // the force is gone after one step
    EXPECT_NEAR(Body(kicked).velocity().y, 1.5f, 1e-4);
}

TEST_F(PhysicsTest, AForceAddedBeforeTheObjectIsLiveActsWhenItIs) {
    world.SetGravity({0, 0});
    // Built outside the scene, unlike GameObject::Create elsewhere, so the force has to be kept
    // until AddChild brings the object in.
    auto detached = std::make_unique<GameObject>("bee");
    detached->AddComponent<BoxCollider2D>();
    auto& body = detached->AddComponent<Rigidbody2D>();
    body.AddForce({50, 0});
    GameObject& hive = GameObject::Create("hive");
    GameObject& bee = hive.AddChild(std::move(detached));
    harness.Step(2);
    // Two steps ran, yet the stored force counts for one: 50 · 0.02 = 1.
    EXPECT_NEAR(Body(bee).velocity().x, 50 * 0.02f, 1e-4);
}

struct TunnelCase {
    const char* name;
    bool thinBodyMoves;  // the thin obstacle is a dynamic body rather than a static edge
    CollisionDetectionMode2D mode;
    bool stopped;
};

class BulletTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(BulletTest, AFastBodyStopsAtAThinColliderOnlyWhenSwept) {
    world.SetGravity({0, 0});
    if (GetParam().thinBodyMoves) {
        GameObject& plate = Box("plate", {0, 0}, {10, 0.02f});
        // The great mass keeps the plate nearly in place when it is hit, so the bullet's position
        // alone tells the outcome.
        Body(plate).SetMass(1000);
    } else {
        GameObject::Create("edge").AddComponent<EdgeCollider2D>().SetPoints({{-5, 0}, {5, 0}});
    }
    GameObject& bullet = Box("bullet", {0, 1.5f}, {0.1f, 0.1f});
    Body(bullet).SetCollisionDetectionMode(GetParam().mode);
    // At 100 units a second the bullet covers 2 per step: from 1.5 it lands at −0.5, past the
    // obstacle at 0 without overlapping it at either end. Unstopped, it is at −8.5 after five
    // steps.
    Body(bullet).SetVelocity({0, -100});
    harness.Step(5);
    if (GetParam().stopped) {
        EXPECT_GT(bullet.transform().position().y, -0.1f);
    } else {
        EXPECT_LT(bullet.transform().position().y, -5.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tunnelling, BulletTest,
    ::testing::Values(TunnelCase{"BulletAtAStaticEdge", false, CollisionDetectionMode2D::Continuous, true},
                      TunnelCase{"BulletAtAThinBody", true, CollisionDetectionMode2D::Continuous, true},
                      TunnelCase{"DiscreteThroughAThinBody", true, CollisionDetectionMode2D::Discrete,
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
    world.SetGravity({0, 0});
    GameObject& pusher = Box("pusher", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    GameObject& pushed = Box("pushed", {1.5f, 0});
    harness.Step();
    for (int frame = 1; frame <= 40; ++frame) {
        // Moves of 0.05 are small beside the boxes' width of 1, so the pusher meets the other box
        // instead of jumping over it. It ends at 2, which puts a box touching it at about 3.
        pusher.transform().SetPosition({0.05f * frame, 0});
        harness.Step();
    }
    // The pusher went where its Transform was put, and the box ahead of it was moved on.
    EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4);
    EXPECT_GT(pushed.transform().position().x, 2.9f);
    EXPECT_GT(Body(pushed).velocity().x, 0);
}

TEST_F(PhysicsTest, ADynamicBodyWritesItsPoseAndAMovedTransformPutsItThere) {
    Ground();
    GameObject& box = Box("box", {0, 0.5f});
    harness.Step(10);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    box.transform().SetPosition({3, 4});
    harness.Step();
    EXPECT_NEAR(box.transform().position().x, 3, 1e-4);
    // One step of gravity takes just 0.004 off the height. Had the body overwritten the Transform,
    // the box would be back near 0.5.
    EXPECT_GT(box.transform().position().y, 3.9f);
}

TEST_F(PhysicsTest, ABodyThatDoesNotSimulateStaysAndTouchesNothing) {
    Ground();
    GameObject& line = Box("line", {0, 3});
    Body(line).SetSimulated(false);
    harness.Step(20);
    EXPECT_EQ(line.transform().position().y, 3);
    Body(line).SetSimulated(true);
    // The fall from 3 to 0.5 takes about 36 steps; the rest let the box settle.
    harness.Step(100);
    EXPECT_NEAR(line.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine::physics_test
