/*
 * Evaluates curves at chosen times and checks the values between, on and outside their keys.
 * Numbers, vectors and colours blend with the ease of the key they leave, while bool and int
 * values hold until the next key. The constructor throws for keys that could not be evaluated in
 * order.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, BlendsBetweenKeysWithTheEaseOfTheEarlierKey) {
    // Two keys at time 2 make a jump: just before 2 the curve nears 20, and at 2 the later key's
    // 50 counts. Outside the keys the first and last values hold.
    const AnimationCurve<float> curve({{0, 0}, {1, 10, Ease::OutQuad}, {2, 20}, {2, 50}, {3, 60}});
    struct Case {
        float time;
        float expected;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10},
                          Case{1.5f, 17.5f},  // OutQuad: 0.75 of the way at half time
                          Case{1.999f, 19.99998f}, Case{2, 50}, Case{2.5f, 55}, Case{3, 60}, Case{7, 60}}) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(curve.duration(), 3);
}

TEST(AnimationCurveTest, SteppedValuesHoldUntilTheNextKey) {
    // The ease on the middle key has no effect, since a bool cannot blend.
    const AnimationCurve<bool> active({{0, false}, {0.5f, true, Ease::InOutSine}, {1, false}});
    EXPECT_FALSE(active.Evaluate(0.49f));
    EXPECT_TRUE(active.Evaluate(0.5f));
    EXPECT_TRUE(active.Evaluate(0.99f));
    EXPECT_FALSE(active.Evaluate(1));

    const AnimationCurve<int> frame({{0, 0}, {0.1f, 1}, {0.2f, 2}});
    EXPECT_EQ(frame.Evaluate(0.15f), 1);
    EXPECT_EQ(frame.Evaluate(5), 2);
}

TEST(AnimationCurveTest, BlendsVectorsAndColoursPerComponent) {
    const AnimationCurve<Vector3> position({{0, {0, 0, 0}}, {2, {4, -8, 2}}});
    EXPECT_EQ(position.Evaluate(0.5f), (Vector3{1, -2, 0.5f}));
    const AnimationCurve<Color> fade({{0, {1, 1, 1, 0}}, {1, {0, 0.5f, 1, 1}}});
    EXPECT_EQ(fade.Evaluate(0.5f), (Color{0.5f, 0.75f, 1, 0.5f}));
}

TEST(AnimationCurveTest, RejectsCurvesWithoutKeysOrWithKeysOutOfOrder) {
    using Keys = std::vector<Keyframe<float>>;
    EXPECT_THROW(AnimationCurve<float>(Keys{}), EngineError);
    EXPECT_THROW(AnimationCurve<float>({{1, 0}, {0.5f, 1}}), EngineError);
    EXPECT_THROW(AnimationCurve<float>({{-0.1f, 0}}), EngineError);
    // NaN compares false with every number, so a less-than test alone would not catch it.
    EXPECT_THROW(AnimationCurve<float>({{std::nanf(""), 0}}), EngineError);
}

}  // namespace
}  // namespace engine
