#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/physics/PhysicsSpace2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

// A stand-in for an interface canvas: y flipped and scaled to the window, 100 units a metre.
class PhysicsSpaceTest : public PhysicsTest {
protected:
    PhysicsSpaceTest() {
        canvas.transform().SetPosition({640, 360});
        canvas.transform().SetLocalScale({0.5f, -0.5f, 1});
        canvas.AddComponent<PhysicsSpace2D>().SetUnitsPerMeter(100);
    }
    GameObject& Inside(const std::string& name, Vector2 local, Vector2 size) {
        GameObject& object = canvas.CreateChild(name);
        object.transform().SetLocalPosition(Vector3(local));
        object.AddComponent<BoxCollider2D>().SetSize(size);
        return object;
    }

    GameObject& canvas = GameObject::Create("canvas");
};

TEST_F(PhysicsSpaceTest, ABodyFallsDownItsSpaceInMetresScaledToTheSpacesUnits) {
    GameObject& falling = Inside("falling", {0, 500}, {100, 100});
    falling.AddComponent<Rigidbody2D>();
    harness.Step(25);
    // The window changes size halfway: the space's own units, and so the fall, stay as they were.
    canvas.transform().SetLocalScale({0.75f, -0.75f, 1});
    canvas.transform().SetPosition({960, 540});
    harness.Step(25);
    const float h = 0.02f, g = 9.81f, n = 50;
    EXPECT_NEAR(falling.transform().localPosition().y, 500 - 100 * g * h * h * n * (n + 1) / 2, 0.05);
    EXPECT_NEAR(Body(falling).velocity().y, -g * n * h, 1e-3);
    EXPECT_NEAR(falling.transform().localPosition().x, 0, 1e-3);
}

TEST_F(PhysicsSpaceTest, CanvasSpeedsFarAboveTheSolversLimitInWorldUnitsAreFine) {
    world.SetGravity({0, 0});
    GameObject& runner = Inside("runner", {0, 0}, {80, 80});
    runner.AddComponent<Rigidbody2D>().SetVelocity({9, 0});  // 900 canvas units a second
    harness.Step(50);
    EXPECT_NEAR(runner.transform().localPosition().x, 900, 0.05);
}

TEST_F(PhysicsSpaceTest, ShapesAndContactsAreMeasuredInTheSpace) {
    Inside("ground", {0, -50}, {4000, 100}).SetTag("glound");
    GameObject& box = Inside("box", {0, 200}, {100, 100});
    box.AddComponent<Rigidbody2D>();
    auto& log = box.AddComponent<CollisionLog>();
    harness.Step(100);
    ASSERT_EQ(log.heard.size(), 1u);
    EXPECT_EQ(log.heard[0].other, "ground");
    EXPECT_NEAR(log.heard[0].normal.y, 1, 1e-4);              // up the space, though the window's y runs down
    EXPECT_NEAR(box.transform().localPosition().y, 51, 1.5);  // on the ground's top at 0, with the skin
    EXPECT_NEAR(Body(box).position().y, 0.51f, 0.015f);
}

TEST_F(PhysicsSpaceTest, UnitsPerMetreMustBePositive) {
    EXPECT_THROW(canvas.GetComponent<PhysicsSpace2D>()->SetUnitsPerMeter(0), EngineError);
}

}  // namespace
}  // namespace engine::physics_test
