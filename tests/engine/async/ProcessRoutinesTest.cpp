/*
 * Checks that routines started through the ProcessRoutines service go on counting across a scene
 * load, and that a string key admits a single start. The tests move simulated time forward with
 * RunFor and read counters that an endless one-second routine raises.
 */
#include <gtest/gtest.h>

#include "engine/async/ProcessRoutines.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

namespace {

engine::Routine CountSeconds(int& ticks) {
    for (;;) {
        co_await engine::Wait(1.0);
        ++ticks;
    }
}

TEST(ProcessRoutinesTest, ARoutineOwnedByTheProcessOutlivesSceneChanges) {
    engine::testing::Harness harness;
    harness.engine().scenes().Register({.name = "Other", .build = [](engine::Scene&) {}});
    int ticks = 0;
    auto& routines = harness.engine().Service<engine::ProcessRoutines>();
    const engine::RoutineHandle handle = routines.Start(CountSeconds(ticks));
    harness.RunFor(2.5);
    EXPECT_EQ(ticks, 2);
    harness.engine().scenes().LoadScene("Other");
    harness.RunFor(2.0);
    // 2.5 + 2.0 gives 4.5 seconds, so the waits ending at about 3 and 4 are over and the next one
    // is not.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(handle.IsRunning());
}

TEST(ProcessRoutinesTest, StartOnceStartsOneRoutinePerKey) {
    engine::testing::Harness harness;
    int first = 0;
    int second = 0;
    auto& routines = harness.engine().Service<engine::ProcessRoutines>();
    EXPECT_FALSE(routines.WasStarted("sync"));
    EXPECT_TRUE(routines.StartOnce("sync", CountSeconds(first)));
    EXPECT_FALSE(routines.StartOnce("sync", CountSeconds(second)));
    EXPECT_TRUE(routines.StartOnce("other", CountSeconds(second)));
    EXPECT_TRUE(routines.WasStarted("sync"));
    harness.RunFor(1.0);
    EXPECT_EQ(first, 1);
    // This would be 2 if the refused "sync" routine had run too, as it was given the same counter.
    EXPECT_EQ(second, 1);
}

}  // namespace
