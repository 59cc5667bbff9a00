/*
 * Checks the transform tweens inside a running engine, where components, the tween service and the
 * destruction of objects take their turns within a frame. The harness steps fixed frames, so
 * positions and scales can be worked out by hand. Besides the moves themselves, the tests pin down
 * when a tween made in Update starts and what happens when its object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The engine's own service, stepped by real frames.
class TransformTweensTest : public ::testing::Test {
protected:
    // A step lasts 0.25 s, so a one-second tween takes four. The harness is declared before tweens
    // because that reference is taken from its engine.
    testing::Harness harness{{}, 0.25};
    TweenService& tweens = harness.engine().tweens();
};

// Starts a one-second move in its first Update.
class Mover : public Component {
public:
    explicit Mover(TweenService& tweens) : m_tweens(tweens) {}
    // Stays -1 until the tween completes, which cannot be mistaken for a real frame number.
    int completedInFrame = -1;

protected:
    void Update() override {
        // Update runs every frame; without this guard each one would start another move.
        if (m_started) return;
        m_started = true;
        m_tweens.DoLocalMove(transform(), {8, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([this] {
            completedInFrame = static_cast<int>(Time::frameCount());
        });
    }

private:
    TweenService& m_tweens;
    bool m_started = false;
};

TEST_F(TransformTweensTest, TweenMadeInUpdateStartsAdvancingTheNextFrame) {
    GameObject& object = GameObject::Create("mover");
    Mover& mover = object.AddComponent<Mover>(tweens);
    harness.Step();  // frame 1: Update makes the tween, its Step leaves it alone
    EXPECT_EQ(object.transform().localPosition().x, 0.0f);
    harness.Step();
    // One frame of 0.25 s into a move to 8 gives 2. Had the tween advanced in the frame that made
    // it, this would be 4.
    EXPECT_EQ(object.transform().localPosition().x, 2.0f);
    harness.Step(3);
    EXPECT_EQ(mover.completedInFrame, 5);  // 1 s of game time after the frame that made it
}

TEST_F(TransformTweensTest, WorldMoveGoesThroughTheParent) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetLocalPosition({100, 0, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    Transform& child = parent.CreateChild("child").transform();

    tweens.DoMove(child, {300, 40, 0}, 1).SetEase(Ease::Linear);
    harness.Step();
    // The child starts at the parent's 100, so a quarter of the way to 300 is 150. Locally that is
    // (150 - 100) / 2 = 25, and y is 10 / 2 = 5 because of the parent's scale.
    ExpectNear(child.position(), {150, 10, 0});
    ExpectNear(child.localPosition(), {25, 5, 0});
    harness.Step(3);
    ExpectNear(child.position(), {300, 40, 0});

    tweens.DoMoveY(child, 0, 1).SetEase(Ease::Linear);
    harness.Step(2);
    // Halfway from 40 to 0, with x left where the first move ended.
    ExpectNear(child.position(), {300, 20, 0});
}

TEST_F(TransformTweensTest, LocalMovesAndScale) {
    Transform& strip = GameObject::Create("strip").transform();
    strip.SetLocalPosition({0, 7, 0});
    tweens.DoLocalMove(strip, {-400, 0, 0}, 1).SetEase(Ease::Linear);
    tweens.DoScale(strip, 0.5f, 1).SetEase(Ease::Linear);
    harness.Step(2);
    // Move and scale run on the same transform without disturbing each other. At half time y has
    // gone from 7 to 3.5 and the scale from 1 to 0.75.
    EXPECT_EQ(strip.localPosition(), (Vector3{-200, 3.5f, 0}));
    EXPECT_EQ(strip.localScale(), (Vector3{0.75f, 0.75f, 0.75f}));
    harness.Step(2);
    EXPECT_EQ(strip.localPosition(), (Vector3{-400, 0, 0}));
    EXPECT_EQ(strip.localScale(), (Vector3{0.5f, 0.5f, 0.5f}));

    tweens.DoLocalMoveX(strip, 0, 0.5f);
    harness.Step(2);
    EXPECT_EQ(strip.localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(TransformTweensTest, ClosingPopupShrinksThenItsObjectIsDestroyed) {
    GameObject& popup = GameObject::Create("popup");
    // Lets the test ask whether the object still exists; the plain reference must not be used once
    // it has been destroyed.
    Ref<GameObject> handle(popup);
    tweens.DoScale(popup.transform(), 0, 0.5f).SetEase(Ease::InQuint).OnComplete([&popup] {
        Destroy(popup);
    });
    harness.Step();
    // InQuint at half time is 0.5 to the fifth power, 0.03125, so the scale has shrunk from 1 to
    // just 0.96875.
    EXPECT_EQ(popup.transform().localScale().x, 1 - Evaluate(Ease::InQuint, 0.5f));
    harness.Step();
    EXPECT_FALSE(handle);  // destroyed at the end of the frame the shrink ended
}

TEST_F(TransformTweensTest, TweensOfADestroyedObjectStopWithoutTouchingIt) {
    GameObject& doomed = GameObject::Create("doomed");
    bool completed = false;
    Tween move = tweens.DoLocalMove(doomed.transform(), {10, 10, 0}, 1).OnComplete([&] { completed = true; });
    tweens.DoShakePosition(doomed.transform(), 1, 30);
    harness.Step();
    Destroy(doomed);
    // Five more frames bring the total to 1.5 s, past the end of both tweens, so a surviving one
    // would have completed by now.
    harness.Step(5);  // freed at the end of the first of these frames; sanitizers catch any touch
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TransformTweensTest, PositionShakeEndsAtTheLocalStart) {
    Transform& character = GameObject::Create("character").transform();
    // A start away from the origin shows that the shake returns to where it began and not to zero.
    character.SetLocalPosition({-710, 0, 0});
    tweens.DoShakePosition(character, 0.5f, 30, 10, 90, false, true);
    harness.Step();
    EXPECT_NE(character.localPosition(), (Vector3{-710, 0, 0}));
    harness.Step();
    EXPECT_EQ(character.localPosition(), (Vector3{-710, 0, 0}));
}

}  // namespace
}  // namespace engine
