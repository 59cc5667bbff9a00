#include <gtest/gtest.h>

#include "engine/render/FramePacer.h"

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 50;

TEST(FramePacerTest, AnimatingFramesKeepToTheFrameRate) {
    FramePacer pacer(50);
    EXPECT_EQ(pacer.Plan(100.0, true).mode, FrameWait::Mode::None);  // the first frame is due at once
    pacer.FrameStarted(100.0);
    FrameWait wait = pacer.Plan(100.005, true);
    EXPECT_EQ(wait.mode, FrameWait::Mode::UntilDeadline);
    EXPECT_NEAR(wait.seconds, kPeriod - 0.005, 1e-9);

    // Overshooting the sleep a little does not slow the rate: deadlines advance by whole periods.
    pacer.FrameStarted(100.0 + kPeriod + 0.003);
    EXPECT_NEAR(pacer.nextDeadline(), 100.0 + 2 * kPeriod, 1e-9);
    EXPECT_EQ(pacer.Plan(100.0 + 2 * kPeriod, true).mode, FrameWait::Mode::None);
}

TEST(FramePacerTest, AStallRestartsTheScheduleInsteadOfRushing) {
    FramePacer pacer(50);
    pacer.FrameStarted(0);
    pacer.FrameStarted(1.0);  // a second-long stall
    EXPECT_NEAR(pacer.nextDeadline(), 1.0 + kPeriod, 1e-9);
    EXPECT_EQ(pacer.Plan(1.001, true).mode, FrameWait::Mode::UntilDeadline);
}

TEST(FramePacerTest, StillScreenWaitsForEventsAtMostTheIdleTimeout) {
    FramePacer pacer(50, 0.5);
    pacer.FrameStarted(10.0);
    const FrameWait wait = pacer.Plan(10.001, false);
    EXPECT_EQ(wait.mode, FrameWait::Mode::ForEvents);
    EXPECT_NEAR(wait.seconds, kPeriod + 0.5 - 0.001, 1e-9);
    // An event at once still waits for the deadline.
    EXPECT_NEAR(pacer.DeadlineWait(10.002).seconds, kPeriod - 0.002, 1e-9);
    EXPECT_EQ(pacer.DeadlineWait(10.0 + kPeriod).mode, FrameWait::Mode::None);
}

TEST(FramePacerTest, RateChangesApplyFromTheNextFrame) {
    FramePacer pacer(0);
    EXPECT_EQ(pacer.targetFrameRate(), 1);
    pacer.SetTargetFrameRate(120);
    pacer.FrameStarted(0);
    EXPECT_NEAR(pacer.nextDeadline(), 1.0 / 120, 1e-12);
}

}  // namespace
}  // namespace engine
