/*
 * Checks the easing curves by known values and by properties they share. One table groups the In,
 * Out and InOut variants of a family, so that symmetry can be tested without a formula for each
 * curve. Other tests walk the enum by number to check the exact ends, the clamping outside 0..1
 * and the absence of jumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseFamily {
    const char* name;
    Ease in, out, inOut;
};

// Linear has no variants and is therefore not listed. A family added here is picked up by the
// midpoint and symmetry tests.
const std::vector<EaseFamily> kFamilies = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(EaseTest, ValuesAtHalfTimeMatchTheCurves) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},          {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
        {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},      {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},      {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},
        {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},  {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},     {Ease::InCirc, 0.1339746f},  {Ease::OutCirc, 0.8660254f},
        {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f}, {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f}, {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        // For Quad, 0.5 × 0.5 gives 0.25 for the In curve, and the mirrored Out curve gives 1 -
        // 0.25 = 0.75. The ease is printed as a number because a scoped enum has no stream output
        // of its own.
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f) << static_cast<int>(c.ease);
    }
    for (const EaseFamily& family : kFamilies) {
        // Halfway is the seam of an InOut curve: the first half ends at 1 / 2 and the second
        // starts at 0.5 + 0 / 2, so both sides meet at 0.5.
        EXPECT_NEAR(Evaluate(family.inOut, 0.5f), 0.5f, 1e-6f) << family.name;
    }
}

TEST(EaseTest, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    // The walk relies on the enumerators running without gaps from 0 to InOutBounce; one placed
    // after that would not be visited.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        // Compared without tolerance, because a curve built on powers of two does not reach 0 by
        // itself: 2 to the power of -10 is still about 0.001.
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << i;
        // Outside 0..1 the share is clamped.
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << i;
    }
}

TEST(EaseTest, OutMirrorsInAndInOutJoinsTheTwoHalves) {
    for (const EaseFamily& family : kFamilies) {
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(family.out, t), 1 - Evaluate(family.in, 1 - t), 1e-5f)
                << family.name << " " << t;
            // The In curve runs at double speed and half height, then the Out curve does the same
            // from 0.5 upwards. For Quad, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 0.5 +
            // 0.75 / 2 = 0.875.
            const float expected =
                t < 0.5f ? Evaluate(family.in, 2 * t) / 2 : 0.5f + Evaluate(family.out, 2 * t - 1) / 2;
            EXPECT_NEAR(Evaluate(family.inOut, t), expected, 1e-5f) << family.name << " " << t;
        }
    }
}

TEST(EaseTest, CurvesHaveNoJumps) {
    constexpr float step = 1e-3f;
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        float worst = 0;
        // The last t + step can land slightly past 1, which is harmless because Evaluate clamps
        // it.
        for (float t = 0; t < 1; t += step)
            worst = std::max(worst, std::fabs(Evaluate(ease, t + step) - Evaluate(ease, t)));
        EXPECT_LT(worst, 0.05f) << i;  // the steepest curve (elastic) moves about 0.03 per step
    }
}

}  // namespace
}  // namespace engine
