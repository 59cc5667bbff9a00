#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::physics_test {
namespace {

std::vector<std::string> Sequence(const CollisionLog& log) {
    std::vector<std::string> sequence;
    for (const Heard& heard : log.heard) sequence.push_back(heard.what + " " + heard.other);
    return sequence;
}

TEST_F(PhysicsTest, ContactNormalsFaceTheReceiverFromTheSurfaceItHit) {
    auto& groundLog = Ground().AddComponent<CollisionLog>();
    GameObject& box = Box("box", {2, 1});
    auto& boxLog = box.AddComponent<CollisionLog>();
    harness.Step(60);

    ASSERT_EQ(Sequence(boxLog), std::vector<std::string>{"enter ground"});
    ASSERT_EQ(Sequence(groundLog), std::vector<std::string>{"enter box"});
    EXPECT_NEAR(boxLog.heard[0].normal.x, 0, 1e-5);
    EXPECT_NEAR(boxLog.heard[0].normal.y, 1, 1e-5);
    EXPECT_NEAR(groundLog.heard[0].normal.y, -1, 1e-5);
    // A flat face on a flat floor touches at its two corners, on the floor's top.
    ASSERT_EQ(boxLog.heard[0].contacts.size(), 2u);
    for (const ContactPoint2D& point : boxLog.heard[0].contacts) {
        EXPECT_NEAR(point.point.y, 0, 0.02f);
        EXPECT_NEAR(std::abs(point.point.x - 2), 0.5f, 0.02f);
    }
}

TEST_F(PhysicsTest, EnterAndExitComeInPairsAsBodiesMeetAndPart) {
    Ground();
    GameObject& box = Box("box", {0, 0.5f});
    auto& log = box.AddComponent<CollisionLog>();
    harness.Step(5);
    box.transform().SetPosition({0, 3});  // lifted clear of the floor
    harness.Step(2);
    EXPECT_EQ(Sequence(log), (std::vector<std::string>{"enter ground", "exit ground"}));
    EXPECT_TRUE(log.heard[1].contacts.empty());
    harness.Step(60);  // falls back
    EXPECT_EQ(Sequence(log), (std::vector<std::string>{"enter ground", "exit ground", "enter ground"}));
    EXPECT_EQ(world.touchingContactCount(), 1u);
}

// Destroys whatever touches its object.
class Crusher : public Component, public ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D& collision) override { Destroy(*collision.gameObject); }
};

TEST_F(PhysicsTest, AHandlerMayDestroyTheBodyItTouchesAndTheOtherSideHearsTheExit) {
    GameObject& ground = Ground();
    ground.AddComponent<Crusher>();
    auto& groundLog = ground.AddComponent<CollisionLog>();
    GameObject& first = Box("first", {-2, 0.6f});
    Box("second", {2, 0.6f});
    const Ref<GameObject> firstRef(first);

    harness.Step(30);
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(world.bodyCount(), 1u);  // the ground's
    EXPECT_EQ(world.touchingContactCount(), 0u);
    // Both calls of the step ran before the destruction at the end of the frame.
    ASSERT_EQ(groundLog.heard.size(), 4u);
    EXPECT_EQ(groundLog.heard[0].what, "enter");
    EXPECT_EQ(groundLog.heard[1].what, "enter");
    EXPECT_EQ(groundLog.heard[2].what + groundLog.heard[2].other, "exit(gone)");
    EXPECT_EQ(groundLog.heard[3].what + groundLog.heard[3].other, "exit(gone)");
}

// Throws from its handler: the error is logged and the other handlers still hear the contact.
class Thrower : public Component, public ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("bad handler"); }
};

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture capture;
    Ground();
    GameObject& box = Box("box", {0, 0.6f});
    box.AddComponent<Thrower>();
    auto& log = box.AddComponent<CollisionLog>();
    harness.Step(10);
    EXPECT_EQ(Sequence(log), std::vector<std::string>{"enter ground"});
    bool logged = false;
    for (const LogEntry& entry : capture.Entries()) {
        logged |= entry.message.find("bad handler") != std::string::npos &&
                  entry.message.find("OnCollisionEnter2D") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(PhysicsTest, AConcaveOutlineCatchesABoxInItsInnerCornerWithOneEnter) {
    world.SetGravity({0, -9.81f});
    GameObject& ell = GameObject::Create("ell");
    // An L: a foot from x 0 … 4 up to y 1, a post from y 1 … 4 at x 0 … 1 (clockwise on purpose).
    ell.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}});
    GameObject& box = Box("box", {1.5f, 3}, {0.8f, 0.8f});
    auto& log = box.AddComponent<CollisionLog>();
    Body(box).SetVelocity({-2, 0});  // drifts into the post
    harness.Step(150);
    // Its hull would hold the box on the slope from (1, 4) to (4, 1); the L holds it in the corner.
    EXPECT_NEAR(box.transform().position().y, 1.4f, 0.03f);
    EXPECT_NEAR(box.transform().position().x, 1.4f, 0.03f);
    EXPECT_EQ(Sequence(log), std::vector<std::string>{"enter ell"});
}

TEST_F(PhysicsTest, ADegeneratePathAddsNothingRatherThanAStandInShape) {
    GameObject& flat = GameObject::Create("flat");
    auto& polygon = flat.AddComponent<PolygonCollider2D>();
    polygon.SetPathCount(2);
    polygon.SetPath(0, {{-1, 0}, {0, 0}, {1, 0}});
    polygon.SetPath(1, {{0, 0}, {0.001f, 0}, {0, 0.001f}});
    GameObject& box = Box("box", {0, 2});
    harness.Step(60);
    EXPECT_LT(box.transform().position().y, -2);
}

TEST_F(PhysicsTest, ACollidersChildShapesMoveWithTheParentsBody) {
    Ground();
    GameObject& cart = GameObject::Create("cart");
    cart.transform().SetPosition({0, 3});
    cart.AddComponent<Rigidbody2D>();
    GameObject& wheel = cart.CreateChild("wheel");
    wheel.transform().SetLocalPosition({0, -1});
    wheel.AddComponent<BoxCollider2D>().SetSize({0.5f, 0.5f});
    auto& log = cart.AddComponent<CollisionLog>();
    harness.Step(100);
    // The wheel's bottom rests on the floor: the cart's origin is 1.25 above it.
    EXPECT_NEAR(cart.transform().position().y, 1.25f, 0.03f);
    EXPECT_EQ(Sequence(log), std::vector<std::string>{"enter ground"});
    EXPECT_EQ(wheel.GetComponent<BoxCollider2D>()->attachedRigidbody(), cart.GetComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, AStaticColliderMovedOntoASleepingBodyStillTouchesIt) {
    Ground();
    GameObject& resting = Box("resting", {0, 0.5f});
    auto& log = resting.AddComponent<CollisionLog>();
    harness.Step(150);  // long enough at rest for the solver to put it to sleep
    GameObject& wall = GameObject::Create("wall");
    wall.transform().SetPosition({6, 1});
    wall.AddComponent<BoxCollider2D>().SetSize({0.5f, 2});
    harness.Step();
    for (int step = 0; step < 60 && log.heard.size() < 2; ++step) {
        wall.transform().SetPosition({6 - 0.1f * static_cast<float>(step), 1});
        harness.Step();
    }
    ASSERT_EQ(log.heard.size(), 2u);
    EXPECT_EQ(log.heard[1].what + " " + log.heard[1].other, "enter wall");
}

}  // namespace
}  // namespace engine::physics_test
