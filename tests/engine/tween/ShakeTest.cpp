/*
 * Checks the shake tween on a small object that records every position it is given. Frames are
 * stepped by hand with a seeded service, so a random path can be repeated and many seeds tried.
 * The tests cover the shrinking reach, the change of direction between shakes, strength per axis,
 * rounding to whole numbers and the exact return to the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/tween/TweenService.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using tween_test::ManualFrames;

// A position target: records every position it is given.
class Body : public Object {
public:
    Body() : Object("body") {}
    Vector3 position{100, 50, 7};
    std::vector<Vector3> path;

    // Passes the body both as the tween's target and, through the captured this, as the storage
    // being moved, so the body has to stay in place while the tween runs.
    Tween Shake(TweenService& tweens, float duration, Vector3 strength, int vibrato, float randomness,
                bool snapping = false, bool fadeOut = true) {
        return tweens.Shake(
            *this, [this] { return position; },
            [this](Vector3 p) {
                position = p;
                path.push_back(p);
            },
            duration, strength, vibrato, randomness, snapping, fadeOut);
    }
};

// Both helpers ignore z, which is enough because the shakes in these tests have no strength along
// it.
float Length(Vector3 v) { return std::hypot(v.x, v.y); }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y; }

TEST(ShakeTest, StaysWithinAFadingStrengthAndEndsExactlyAtTheStart) {
    const Vector3 start{100, 50, 7};
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // A new service and body for each seed keep one run from influencing the next.
        ManualFrames frames(seed);
        Body body;
        int completions = 0;
        body.Shake(frames.tweens, 0.5f, {30, 30, 0}, 10, 90).OnComplete([&] { ++completions; });
        float widest = 0;
        for (int frame = 1; frame <= 30; ++frame) {
            frames.Frame(1.0f / 60);
            const Vector3 offset = body.position - start;
            // Thirty frames of 1/60 s make up the 0.5 s. With 10 shakes per second that is five
            // shakes of a fifth of the duration each, hence the extra 0.2 in the bound below: at
            // frame 15 the reach may be 30 × 0.7 = 21.
            const float share = frame / 30.0f;
            // Five shakes: between shake i and i+1 the reach is at most 30 × (1 − i/5).
            EXPECT_LE(Length(offset), 30 * (1 - share + 0.2f) + 1e-3f) << seed << " " << frame;
            EXPECT_EQ(body.position.z, 7.0f);
            widest = std::max(widest, Length(offset));
        }
        EXPECT_EQ(body.position, start) << seed;
        EXPECT_EQ(completions, 1);
        EXPECT_GT(widest, 10.0f) << seed;  // it did shake
    }
}

TEST(ShakeTest, EachShakeTurnsBackAcrossTheStart) {
    // 8 shakes per second over 1 s, sampled at exactly the turning points.
    for (float randomness : {0.0f, 45.0f, 90.0f}) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            ManualFrames frames(seed);
            Body body;
            body.position = {0, 0, 0};
            body.Shake(frames.tweens, 1, {20, 20, 0}, 8, randomness, false, false);
            for (int frame = 0; frame < 8; ++frame) frames.Frame(0.125f);
            ASSERT_EQ(body.path.size(), 8u);
            // Compares pairs among the first seven positions. The eighth is the start itself, with
            // length 0, and would make the cosine divide by zero.
            for (std::size_t i = 0; i + 1 < 7; ++i) {
                const Vector3 a = body.path[i], b = body.path[i + 1];
                EXPECT_NEAR(Length(a), 20, 1e-3f);  // without fading every shake is full strength
                // The angle between two shakes is 180° ± randomness.
                const float cosine = Dot(a, b) / (Length(a) * Length(b));
                // For a randomness of 0 the limit is cos 180° = -1, exactly opposite; for 90 it is
                // cos 90° = 0, so two neighbouring shakes may at most be at right angles.
                EXPECT_LE(cosine, std::cos((180 - randomness) * Mathf::Deg2Rad) + 1e-4f) << randomness;
            }
            EXPECT_EQ(body.path.back(), Vector3::Zero());
        }
    }
}

TEST(ShakeTest, StrengthPerAxisAndSnapping) {
    ManualFrames frames;
    Body body;
    body.Shake(frames.tweens, 0.5f, {20, 0, 0}, 10, 90, true);
    for (int frame = 0; frame < 30; ++frame) {
        frames.Frame(1.0f / 60);
        EXPECT_EQ(body.position.y, 50.0f);
        EXPECT_LE(std::fabs(body.position.x - 100), 20.0f);
        // The start at 100 is whole as well, so the check also holds for the final frame.
        EXPECT_EQ(body.position.x, std::round(body.position.x));
    }
    EXPECT_EQ(body.position, (Vector3{100, 50, 7}));
}

TEST(ShakeTest, SameSeedSamePath) {
    auto pathFor = [](std::uint32_t seed) {
        ManualFrames frames(seed);
        Body body;
        body.Shake(frames.tweens, 0.5f, {30, 30, 0}, 10, 90);
        for (int frame = 0; frame < 30; ++frame) frames.Frame(1.0f / 60);
        // Returns a copy of the path, since the body ends with this call.
        return body.path;
    };
    EXPECT_EQ(pathFor(7), pathFor(7));
    // Guards against a service that ignores its seed, which would pass the comparison above.
    EXPECT_NE(pathFor(7), pathFor(8));
}

}  // namespace
}  // namespace engine
