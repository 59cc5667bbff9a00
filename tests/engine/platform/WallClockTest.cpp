/*
 * Checks that WallClock::Now() reads the system clock until an Override exists, and then whatever
 * time the override's callable returns. An override ends with its scope, which brings back the
 * source that was in force before it.
 */
#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"

namespace engine {
namespace {

using std::chrono::system_clock;
using namespace std::chrono_literals;

TEST(WallClock, FollowsTheSystemClockWithoutOverride) {
    const auto before = system_clock::now();
    const auto now = WallClock::Now();
    const auto after = system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST(WallClock, OverrideSetsTheTimeExactlyAndFollowsChanges) {
    WallClock::TimePoint fake = system_clock::from_time_t(1'700'000'000);
    // Captured by reference, so the later change to fake is seen by the next Now().
    WallClock::Override override([&fake] { return fake; });
    EXPECT_EQ(WallClock::Now(), fake);
    // One hour is 3'600 seconds; the 7ns need a TimePoint that counts nanoseconds to compile.
    fake += 1h + 7ns;
    EXPECT_EQ(WallClock::Now(), system_clock::from_time_t(1'700'003'600) + 7ns);
}

TEST(WallClock, NestedOverridesRestoreInTurn) {
    const auto outerTime = system_clock::from_time_t(100);
    const auto innerTime = system_clock::from_time_t(200);
    {
        WallClock::Override outer([=] { return outerTime; });
        {
            WallClock::Override inner([=] { return innerTime; });
            EXPECT_EQ(WallClock::Now(), innerTime);
        }
        EXPECT_EQ(WallClock::Now(), outerTime);
    }
    // Back on the system clock: far from both fixed times.
    EXPECT_GT(WallClock::Now(), system_clock::from_time_t(1'600'000'000));
}

}  // namespace
}  // namespace engine
