#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/drawline/Bee.h"
#include "tests/game/minigames/drawline/DrawLineTestScene.h"

namespace drawlinetest {
namespace {

class DrawLineRoundTest : public ::testing::Test, protected DrawLineFixture {
protected:
    /// Runs until a bee is out; the seconds that took.
    double UntilBees(std::size_t count, double most) {
        double waited = 0;
        while (BeeCount() < count && waited < most) {
            harness.Step();
            waited += harness.frameSeconds();
        }
        return waited;
    }
};

TEST_F(DrawLineRoundTest, ADragOutsideThePlayAreaLeavesTheLineEmptyAndTheRoundStillStartsAndEnds) {
    OpenLevel(1);
    Hive().beesCount = 0;  // nothing reaches the dog: only the countdown ends the round
    engine::LogCapture log;
    // Along the ground, below the play area.
    Stroke({{-800, -420}, {-400, -420}, {0, -420}, {400, -420}});
    EXPECT_TRUE(Surface().isBegin);
    EXPECT_TRUE(MeshLine().points.empty());
    EXPECT_TRUE(MeshLine().rig->simulated());
    harness.RunFor(9.9);
    EXPECT_FALSE(log.Contains("游戏结束"));
    EXPECT_EQ(ActiveScene(), "DuiGaoGao");
    harness.RunFor(0.2);
    EXPECT_TRUE(log.Contains("游戏结束"));
    harness.RunFor(0.9);
    EXPECT_EQ(ActiveScene(), "DuiGaoGao");
    harness.RunFor(0.2);
    EXPECT_EQ(ActiveScene(), "Logo");
}

TEST_F(DrawLineRoundTest, LeavingTheAreaPausesTheLineUntilThePointerComesBackWithinTheThreshold) {
    OpenLevel(2);  // the renderer line: 0.2 world units
    ASSERT_EQ(Surface().lineType, LineType::Render);
    pointer.MoveTo(Pixel({-400, 200}));
    pointer.Press();
    for (float x : {-380.0f, -300.0f, -200.0f}) pointer.MoveTo(Pixel({x, 200}));
    const std::size_t drawn = RendererLine().points.size();
    ASSERT_GE(drawn, 2u);
    const engine::Vector3 last = RendererLine().points.back();
    pointer.MoveTo(Pixel({-200, -260}));  // out, over the ground
    EXPECT_FALSE(Surface().inArea);
    pointer.MoveTo(Pixel({-200 + 0.3f * kPixelsPerUnit, 200}));  // back in, 0.3 away
    EXPECT_EQ(RendererLine().points.size(), drawn);
    EXPECT_FALSE(Surface().inArea);
    pointer.MoveTo(Pixel({-200 + 0.15f * kPixelsPerUnit, 200}));  // 0.15 away: on again
    EXPECT_TRUE(Surface().inArea);
    ASSERT_EQ(RendererLine().points.size(), drawn + 1);
    EXPECT_NEAR(RendererLine().points.back().x - last.x, 0.15f, 1e-3);
    pointer.MoveTo(Pixel({0, 220}));
    pointer.Release();
    const std::size_t final = RendererLine().points.size();
    EXPECT_EQ(RendererLine().line->positionCount(), static_cast<int>(final));

    // A second drag changes nothing.
    Stroke({{-300, 300}, {-100, 300}, {100, 300}});
    EXPECT_EQ(RendererLine().points.size(), final);
}

TEST_F(DrawLineRoundTest, TheOnlyBeeLeavesAfterTheWholeInterval) {
    OpenLevel(1);
    Hive().beesCount = 1;
    Stroke({{0, 300}, {100, 300}, {200, 300}});
    const double first = UntilBees(1, 5);
    EXPECT_NEAR(first, Hive().interval, harness.frameSeconds() * 1.01);
}

TEST_F(DrawLineRoundTest, EqualWeightsReleaseTheFiveBeesSixTenthsOfASecondApart) {
    OpenLevel(1);
    Hive().drawWeight = [] { return 4; };
    Stroke({{0, 300}, {100, 300}, {200, 300}});
    double at = 0;
    for (std::size_t bee = 1; bee <= 5; ++bee) {
        const double gap = UntilBees(bee, 2);
        at += gap;
        EXPECT_NEAR(gap, 0.6, harness.frameSeconds() * 1.01) << "bee " << bee;
    }
    EXPECT_NEAR(at, 3, 5 * harness.frameSeconds());
}

TEST_F(DrawLineRoundTest, ABeeCoastsDownToItsSteeringSpeedThenHomesInNoFasterThanThree) {
    OpenLevel(1);
    Hive().beesCount = 1;
    Hive().drawWeight = [] { return 1; };
    Stroke({{-800, 380}, {-700, 380}, {-600, 380}});  // far from the bee's way
    ASSERT_LT(UntilBees(1, 4), 4);
    auto& bee = *engine::GameObject::FindWithTag("Bee")->GetComponent<Bee>();
    engine::Rigidbody2D& body = *bee.rig;
    harness.Step();
    const float launch = body.velocity().Magnitude();
    EXPECT_GT(launch, 20);
    float previous = launch;
    int steps = 0;
    while (body.drag() > 0 && steps < 200) {
        EXPECT_LE(body.velocity().Magnitude(), previous + 1e-4f);
        previous = body.velocity().Magnitude();
        harness.Step();
        ++steps;
    }
    ASSERT_EQ(body.drag(), 0);
    // It turned to the dog in the step that brought it down to 1.25.
    EXPECT_LE(body.velocity().Magnitude(), 1.25f);
    EXPECT_GT(previous, 1.25f);
    float fastest = 0;
    for (int frame = 0; frame < 120 && bee.rig; ++frame) {
        harness.Step();
        if (bee.rig) fastest = std::max(fastest, bee.rig->velocity().Magnitude());
    }
    EXPECT_GT(fastest, 2);
    EXPECT_LE(fastest, 3 + 1e-3f);
}

TEST_F(DrawLineRoundTest, ABeeOnAFlatLineWithTheDogStraightBelowGetsNoPushButOnASlopeSlidesAlong) {
    OpenLevel(1);
    Hive().beesCount = 1;
    Hive().drawWeight = [] { return 1; };
    Stroke({{-800, 380}, {-700, 380}, {-600, 380}});
    ASSERT_LT(UntilBees(1, 4), 4);
    auto& bee = *engine::GameObject::FindWithTag("Bee")->GetComponent<Bee>();
    engine::Rigidbody2D& body = *bee.rig;
    harness.Step(3);  // past its launch
    // Held still, with no dog to steer to: only the contact moves it.
    bee.dog = {};
    body.SetDrag(0);
    body.SetVelocity({});
    bee.transform().SetLocalRotation(90);  // its right-hand axis up: the dog straight below
    EXPECT_NEAR(bee.Heading().y, -1, 1e-5);
    engine::GameObject& line = MeshLine().gameObject();
    engine::Collision2D flat{.gameObject = engine::Ref(&line),
                             .collider = {},
                             .otherCollider = {},
                             .rigidbody = engine::Ref(line.GetComponent<engine::Rigidbody2D>()),
                             .contacts = {{.point = {}, .normal = {0, 1}}}};
    auto& world = harness.engine().Service<engine::PhysicsWorld2D>();
    bee.OnCollisionEnter2D(flat);
    world.Step(0.02f);
    EXPECT_NEAR(body.velocity().Magnitude(), 0, 1e-5);

    engine::Collision2D slope = flat;
    slope.contacts = {{.point = {}, .normal = {std::sqrt(0.5f), std::sqrt(0.5f)}}};
    bee.OnCollisionEnter2D(slope);
    world.Step(0.02f);
    // Down minus its part into the slope: (½, −½), downhill; Δv = F·dt / m.
    const float dv = Bee::SlideForce * 0.02f / body.mass();
    EXPECT_NEAR(body.velocity().x, 0.5f * dv, 0.01f);
    EXPECT_NEAR(body.velocity().y, -0.5f * dv, 0.01f);
}

TEST_F(DrawLineRoundTest, WithoutALineInTheirWayTheBeesStingTheDogBeforeTheCountdownEnds) {
    OpenLevel(1);
    engine::LogCapture log;
    Stroke({{-800, -420}, {0, -420}, {400, -420}});  // below the play area: no line
    ASSERT_TRUE(harness.RunUntil([&] { return Dog().ended(); }, 9.5));
    EXPECT_TRUE(Dog().stung());
    EXPECT_EQ(Dog().GetComponent<engine::Image>()->sprite(),
              harness.engine().resources().Load<engine::PictureData>("Texture2D/MiniGame/DrawLine/DogStung"));
    EXPECT_TRUE(log.Contains("游戏结束"));
    EXPECT_NE(engine::GameObject::Find("Popup_DynamicIsland"), nullptr);
    EXPECT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Logo"; }, 1.1));
}

// A whole round as a player plays it: level 1, a roof drawn over the dog in one drag; it falls
// onto the grass around the dog, the bees come out and meet it, and after 10 s the dog is safe
// and the app goes back to its logo scene.
TEST_F(DrawLineRoundTest, AWholeRoundWithARoofOverTheDogKeepsItSafeAndRestartsFromTheLogo) {
    OpenLevel(1);
    engine::LogCapture log;
    std::vector<Vector2> roof;
    for (float y = -320; y < -60; y += 20) roof.push_back({-640, y});
    for (float x = -640; x < -200; x += 20) roof.push_back({x, -60});
    for (float y = -60; y >= -320; y -= 20) roof.push_back({-200, y});
    Stroke(roof);
    EXPECT_GT(MeshLine().points.size(), 30u);
    const float drawnAt = engine::RectOf(MeshLine().gameObject()).anchoredPosition().y;
    harness.RunFor(1.5);
    EXPECT_LT(engine::RectOf(MeshLine().gameObject()).anchoredPosition().y, drawnAt - 5);  // it fell
    harness.RunFor(2);
    EXPECT_EQ(BeeCount(), 5u);
    ASSERT_TRUE(harness.RunUntil([&] { return Dog().ended(); }, 10));
    EXPECT_FALSE(Dog().stung());
    EXPECT_TRUE(log.Contains("游戏结束"));
    EXPECT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Logo"; }, 1.5));
}

}  // namespace
}  // namespace drawlinetest
