/*
 * Drives a RoutineScheduler by hand through a fake clock to pin down when routines resume, end and
 * are destroyed. Small coroutines write what happened into a shared log, a counter or a step
 * number, and the tests compare that with the steps taken. A routine runs inside Start up to its
 * first suspension and afterwards from StepFrame or StepFixed, on the test's own thread, so
 * outcomes are exact and need no sleeping. FrameProbe counts show that the frames of stopped or
 * orphaned routines are really gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/RoutineScheduler.h"
#include "engine/core/Debug.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace engine {
namespace {

using testing::FrameProbe;
using testing::TestOwner;

// Members are destroyed in reverse order, so the scheduler goes first, while the clock, the owners
// and the counters its routines refer to still exist.
class RoutineSchedulerTest : public ::testing::Test {
protected:
    // One frame of the hand-driven clock: both clocks advance unless told otherwise.
    void Step(double gameSeconds = 0.5, double realSeconds = -1) {
        time.time += gameSeconds;
        // A negative realSeconds makes the real clock follow the game clock; Step(0.125, 0.5)
        // moves them apart, as a time scale of 0.25 would.
        time.realtimeSinceStartup += realSeconds < 0 ? gameSeconds : realSeconds;
        ++time.frameCount;
        // Raised before StepFrame, so a routine resumed by the first step sees 1, and a recorded 0
        // means the code ran inside Start.
        ++steps;
        scheduler.StepFrame();
    }

    // Declared before the scheduler so that frames destroyed with it can still see them.
    std::vector<std::string> log;
    int steps = 0;
    int destroyed = 0;  // frames that held a FrameProbe
    // The scheduler is built on this object, so the changes Step makes here are what the next
    // StepFrame sees.
    TimeState time;
    TestOwner owner{"Hero"};
    TestOwner other{"Villain"};
    RoutineScheduler scheduler{time};
};

// Takes steps by reference, so the stored number is the count at the resumption and not the one at
// the start.
Routine RecordStepAfterWait(double seconds, const int& steps, int& resumedAt) {
    co_await Wait(seconds);
    resumedAt = steps;
}

TEST_F(RoutineSchedulerTest, WaitResumesInTheFirstStepWhoseGameTimeReachesTheWakeTime) {
    struct Case {
        double seconds;
        double frame;
        int expectedStep;
    };
    // Wait(1.5) with frames of 0.5 ends when their sum reaches 1.5, in step 3. Wait(0.51) misses
    // the first frame at 0.5 and ends in the second at 1.0. Zero and negative waits still suspend
    // and come back in step 1. The frame lengths are exact in binary, so sums meet the wake time
    // without rounding.
    const Case cases[] = {
        {1.5, 0.5, 3}, {1.0, 0.25, 4}, {0.5, 0.5, 1}, {0.51, 0.5, 2}, {0.0, 0.5, 1}, {-2.0, 0.5, 1},
    };
    // The step count is reset for each case but the clock is not, so a wait must be measured from
    // the time its routine started.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Wait(" << c.seconds << ") with frames of " << c.frame);
        steps = 0;
        int resumedAt = -1;
        RoutineHandle handle = scheduler.Start(RecordStepAfterWait(c.seconds, steps, resumedAt), owner);
        EXPECT_TRUE(handle.IsRunning());
        // The bound of ten steps turns a routine that never wakes into a failed comparison with -1
        // instead of a hang.
        for (int i = 0; i < 10 && resumedAt < 0; ++i) Step(c.frame);
        EXPECT_EQ(resumedAt, c.expectedStep);
        EXPECT_FALSE(handle.IsRunning());
    }
    EXPECT_EQ(scheduler.size(), 0u);
}

// The waits follow one another, so the game wait starts to count only when the realtime wait has
// ended.
Routine RecordBothClocks(std::vector<std::string>& log) {
    co_await WaitRealtime(1.0);
    log.push_back("realtime");
    co_await Wait(1.0);
    log.push_back("game");
}

TEST_F(RoutineSchedulerTest, WaitFollowsTheScaledClockAndWaitRealtimeTheRealOne) {
    scheduler.Start(RecordBothClocks(log), owner);
    // Time scale 0.25: the game clock moves a quarter of real time.
    Step(0.125, 0.5);
    EXPECT_TRUE(log.empty());
    // The real clock reaches 1.0 here while the game clock stands at 0.25; a wait on the game
    // clock would still be pending.
    Step(0.125, 0.5);
    EXPECT_EQ(log, std::vector<std::string>{"realtime"});
    // The game wait began at game time 0.25, so it ends at 1.25: 4 more steps of 0.25.
    for (int i = 0; i < 3; ++i) Step(0.25, 1.0);
    // The game clock is at 1.0 and the real clock at 4.0: the real one is long past a second, yet
    // the game wait must hold on.
    EXPECT_EQ(log.size(), 1u);
    Step(0.25, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"realtime", "game"}));
}

// The name is a by-value parameter, so the coroutine frame keeps its own copy across suspensions.
// The log and the step count are references and must outlive the routine.
Routine CountFrames(std::vector<std::string>& log, std::string name, const int& steps, int frames) {
    log.push_back(name + " start@" + std::to_string(steps));
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        log.push_back(name + "@" + std::to_string(steps));
    }
}

TEST_F(RoutineSchedulerTest, StartRunsUpToTheFirstSuspensionAndNextFrameResumesOncePerStepInOrder) {
    scheduler.Start(CountFrames(log, "a", steps, 2), owner);
    scheduler.Start(CountFrames(log, "b", steps, 2), owner);
    EXPECT_EQ(log, (std::vector<std::string>{"a start@0", "b start@0"}));
    Step();
    Step();
    // Both routines logged their last line and ended in step 2, so this third step must add
    // nothing.
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a start@0", "b start@0", "a@1", "b@1", "a@2", "b@2"}));
}

// Calling Start in the middle of a step runs the child at once up to its NextFrame, so the child
// logs its start before the parent goes on.
Routine StartChildDuringStep(RoutineScheduler& scheduler, const Object& owner, std::vector<std::string>& log,
                             const int& steps) {
    co_await NextFrame();
    scheduler.Start(CountFrames(log, "child", steps, 1), owner);
    // Even a wait of zero suspends, so the parent comes back no earlier than the next step.
    co_await Wait(0);
    log.push_back("parent@" + std::to_string(steps));
}

Routine ConditionsThatAlreadyHold(std::vector<std::string>& log, const int& steps) {
    co_await NextFrame();
    co_await Until([] { return true; });
    log.push_back("first@" + std::to_string(steps));
    co_await Until([] { return true; });
    log.push_back("second@" + std::to_string(steps));
}

TEST_F(RoutineSchedulerTest, WaitsBegunDuringAStepAreFirstCheckedAtTheNextStep) {
    scheduler.Start(StartChildDuringStep(scheduler, owner, log, steps), owner);
    scheduler.Start(ConditionsThatAlreadyHold(log, steps), owner);
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"child start@1"});
    Step();
    // NextFrame and Wait(0) begun in step 1 come due in step 2, and a condition that already holds
    // is not tested before then either. The two Until calls therefore cost one step each: first@2,
    // then second@3.
    EXPECT_EQ(log, (std::vector<std::string>{"child start@1", "parent@2", "child@2", "first@2"}));
    Step();
    EXPECT_EQ(log.back(), "second@3");
}

// Never ends by itself, so it stays registered until the fixture's scheduler is destroyed.
Routine CountFixedSteps(int& fixedSteps) {
    for (;;) {
        co_await FixedStep();
        ++fixedSteps;
    }
}

TEST_F(RoutineSchedulerTest, FixedStepResumesOncePerPhysicsStepAndNeverOnAFrame) {
    int fixedSteps = 0;
    scheduler.Start(CountFixedSteps(fixedSteps), owner);
    Step();
    EXPECT_EQ(fixedSteps, 0);
    // Bypasses Step, so the two resumptions can only come from the fixed steps and not from a
    // frame.
    scheduler.StepFixed();
    scheduler.StepFixed();
    EXPECT_EQ(fixedSteps, 2);
    Step();
    EXPECT_EQ(fixedSteps, 2);
}

Routine WaitForFlag(const bool& flag, int& checks, std::vector<std::string>& log, const int& steps) {
    // Capturing by reference works because the parameters live in the coroutine frame and last as
    // long as the suspension. The flag refers on to the test's variable, so each check reads its
    // current value.
    co_await Until([&] {
        ++checks;
        return flag;
    });
    log.push_back("flag@" + std::to_string(steps));
}

TEST_F(RoutineSchedulerTest, UntilChecksItsConditionOncePerStepAndResumesWhenItHolds) {
    bool flag = true;  // already true: still first checked at the next step
    int checks = 0;
    scheduler.Start(WaitForFlag(flag, checks, log, steps), owner);
    EXPECT_EQ(checks, 0);
    // Cleared before the first step: had the condition been checked inside Start, the routine
    // would already be past it.
    flag = false;
    Step();
    Step();
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(log.empty());
    flag = true;
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"flag@3"});
    Step();
    // Two failed checks and one that held make 3; the last step adds none because the routine has
    // ended.
    EXPECT_EQ(checks, 3);
}

// Has no base class and knows nothing of the scheduler, so isDone() is all that awaiting it can
// rely on.
struct Operation {
    bool done = false;
    bool isDone() const { return done; }
};

// The shared pointer is a by-value parameter, so the coroutine frame holds its own share of the
// operation. The other two operations are only referred to and must outlive the routine.
Routine AwaitOperations(Operation& byReference, Operation* byPointer, std::shared_ptr<Operation> shared,
                        std::vector<std::string>& log) {
    co_await byReference;
    log.push_back("reference");
    co_await byPointer;
    log.push_back("pointer");
    co_await shared;
    log.push_back("shared");
}

TEST_F(RoutineSchedulerTest, AnythingWithIsDoneCanBeAwaitedByReferencePointerOrSharedPointer) {
    Operation first;
    Operation second;
    auto third = std::make_shared<Operation>();
    scheduler.Start(AwaitOperations(first, &second, third, log), owner);
    std::weak_ptr<Operation> watch = third;
    third.reset();  // the routine keeps it alive while it waits
    Step();
    EXPECT_TRUE(log.empty());
    // Both are finished together, yet each await is first checked one step after it begins:
    // "reference" comes in step 2 and "pointer" in step 3.
    first.done = second.done = true;
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"reference"});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"reference", "pointer"}));
    ASSERT_FALSE(watch.expired());
    watch.lock()->done = true;
    Step();
    EXPECT_EQ(log.back(), "shared");
    // The routine ended in this step and its frame went with it, which released the last shared
    // pointer.
    EXPECT_TRUE(watch.expired());
}

// The probe lives in the coroutine frame, so the count rises both when the body runs to its end
// and when the frame is destroyed while suspended.
Routine Child(std::vector<std::string>& log, int& destroyed, double seconds) {
    FrameProbe probe(destroyed);
    log.push_back("child begins");
    co_await Wait(seconds);
    log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log, int& destroyed, const int& steps) {
    FrameProbe probe(destroyed);
    // The child is a temporary of this expression and is kept in the parent's frame until the
    // await is over, so destroying a suspended parent destroys the child too.
    co_await Child(log, destroyed, 1.0);
    log.push_back("parent resumes@" + std::to_string(steps));
}

TEST_F(RoutineSchedulerTest, AwaitedRoutineRunsInPlaceAndTheParentResumesInTheStepItEnds) {
    scheduler.Start(Parent(log, destroyed, steps), owner);
    EXPECT_EQ(log, std::vector<std::string>{"child begins"});
    // The awaited child is part of its parent's run and is not counted as a routine of its own.
    EXPECT_EQ(scheduler.size(), 1u);
    Step();
    Step();
    // Two steps of 0.5 complete the child's wait of 1.0, and the parent goes on within that same
    // step 2, not one later.
    EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends", "parent resumes@2"}));
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineSchedulerTest, StoppingTheParentDestroysTheChildItAwaits) {
    RoutineHandle handle = scheduler.Start(Parent(log, destroyed, steps), owner);
    EXPECT_TRUE(scheduler.Stop(handle));
    // The parent's and the child's probes have both been counted by the time Stop returns.
    EXPECT_EQ(destroyed, 2);
    Step();
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"child begins"});
    // The handle now names a routine that is gone, so a second Stop reports that there was nothing
    // to stop.
    EXPECT_FALSE(scheduler.Stop(handle));
}

// The message is taken by value so that it still exists after the suspension.
Routine Throws(std::string message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Routine CatchesChildFailure(std::vector<std::string>& log) {
    try {
        // The child's failure comes out of this expression, so an ordinary try block around it is
        // enough.
        co_await Throws("child broke");
    } catch (const std::runtime_error& error) {
        log.push_back(std::string("caught ") + error.what());
    }
}

TEST_F(RoutineSchedulerTest, ChildExceptionIsRethrownInTheParent) {
    LogCapture capture;
    scheduler.Start(CatchesChildFailure(log), owner);
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"caught child broke"});
    // A failure that a parent catches counts as handled and must leave no log entry.
    EXPECT_TRUE(capture.Entries().empty());
}

Routine Immediate(int& count) {
    ++count;
    co_return;
}

Routine ManyImmediateChildren(int& count, int children) {
    for (int i = 0; i < children; ++i) co_await Immediate(count);
}

TEST_F(RoutineSchedulerTest, LongRunsOfChildrenThatEndAtOnceDoNotGrowTheStack) {
    int count = 0;
    // All 200000 children run and end within this one call. If the return from each child to its
    // parent nested another resumption, the stack would run out long before the end.
    RoutineHandle handle = scheduler.Start(ManyImmediateChildren(count, 200000), owner);
    EXPECT_EQ(count, 200000);
    EXPECT_FALSE(handle.IsRunning());
}

Routine StopsItself(RoutineScheduler& scheduler, const RoutineHandle& self, std::vector<std::string>& log) {
    co_await NextFrame();
    // The frame that is running cannot be destroyed under its own feet: Stop takes effect on the
    // handle at once, while the body goes on to its next co_await and never comes back from there.
    log.push_back(scheduler.Stop(self) ? "stopped" : "not stopped");
    log.push_back(self.IsRunning() ? "still running" : "not running");
    co_await NextFrame();
    log.push_back("after stop");
}

TEST_F(RoutineSchedulerTest, ARoutineCanStopItselfAndEndsAtItsNextSuspension) {
    // The routine takes this handle by reference because Start has not yet returned when its body
    // begins. It reads the handle only after NextFrame, and by then the assignment below is done.
    RoutineHandle handle;
    handle = scheduler.Start(StopsItself(scheduler, handle, log), owner);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"stopped", "not running"}));
    EXPECT_EQ(scheduler.size(), 0u);
    Step();
    EXPECT_EQ(log.size(), 2u);
}

// The 1000 game seconds outlast the few steps a test takes, so "victim resumed" in the log means
// that a routine ran which should have been gone.
Routine WaitsForever(int& destroyed, std::vector<std::string>& log) {
    FrameProbe probe(destroyed);
    co_await Wait(1000);
    log.push_back("victim resumed");
}

Routine StopsAnother(RoutineScheduler& scheduler, const RoutineHandle& victim, const int& destroyed,
                     std::vector<std::string>& log) {
    co_await NextFrame();
    scheduler.Stop(victim);
    // Read directly after Stop, so the logged number tells whether the victim's frame went at once
    // or later.
    log.push_back("victim destroyed: " + std::to_string(destroyed));
}

TEST_F(RoutineSchedulerTest, ARoutineCanStopAnotherOneWhichIsDestroyedAtOnce) {
    RoutineHandle victim = scheduler.Start(WaitsForever(destroyed, log), other);
    scheduler.Start(StopsAnother(scheduler, victim, destroyed, log), owner);
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"victim destroyed: 1"});
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_EQ(scheduler.size(), 0u);
}

Routine StopsAllOfOwner(RoutineScheduler& scheduler, const Object& owner, std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("stopped " + std::to_string(scheduler.StopAll(owner)));
    co_await NextFrame();
    log.push_back("stopper resumed");
}

TEST_F(RoutineSchedulerTest, StopAllFromInsideARoutineStopsTheOwnersRoutinesIncludingItself) {
    // One victim is started before the stopper and one after it, so StopAll has to reach routines
    // on both sides of the one that is running.
    scheduler.Start(WaitsForever(destroyed, log), owner);
    scheduler.Start(StopsAllOfOwner(scheduler, owner, log), owner);
    scheduler.Start(WaitsForever(destroyed, log), owner);
    scheduler.Start(CountFrames(log, "other", steps, 3), other);
    // Drops the "other start@0" line that was written inside Start.
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"stopped 3", "other@1"}));
    // Three routines were stopped, but the stopper holds no probe, so only the two victims are
    // counted.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scheduler.CountOwnedBy(owner), 0u);
    EXPECT_EQ(scheduler.CountOwnedBy(other), 1u);
    Step();
    EXPECT_EQ(log.back(), "other@2");
}

TEST_F(RoutineSchedulerTest, StopWithAnOwnerOnlyStopsThatOwnersRoutine) {
    RoutineHandle handle = scheduler.Start(WaitsForever(destroyed, log), owner);
    // A handle given together with the wrong owner is refused, and the routine goes on
    // undisturbed.
    EXPECT_FALSE(scheduler.Stop(handle, other));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_TRUE(scheduler.Stop(handle, owner));
    EXPECT_EQ(destroyed, 1);

    TimeState otherTime;
    RoutineScheduler otherScheduler(otherTime);
    // This handle belongs to the second scheduler: the first must neither report it as running nor
    // stop it, though the owner is the same.
    RoutineHandle foreign = otherScheduler.Start(WaitsForever(destroyed, log), owner);
    EXPECT_FALSE(scheduler.IsRunning(foreign));
    EXPECT_FALSE(scheduler.Stop(foreign));
    EXPECT_TRUE(otherScheduler.IsRunning(foreign));
}

TEST_F(RoutineSchedulerTest, AnEscapingExceptionIsLoggedWithTheOwnerAndOtherRoutinesGoOn) {
    LogCapture capture;
    scheduler.Start(Throws("the floor is lava"), owner);
    scheduler.Start(CountFrames(log, "survivor", steps, 3), other);
    Step();
    Step();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("'Hero'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("the floor is lava", LogLevel::Error));
    // The failure happened in step 1, ahead of the survivor's turn, and the survivor was still
    // resumed in steps 1 and 2.
    EXPECT_EQ(log.back(), "survivor@2");
    EXPECT_EQ(scheduler.size(), 1u);
}

// The co_return is never reached, but it makes the function a coroutine, so the exception ends up
// in the routine instead of leaving the call that builds the argument for Start.
Routine FailsBeforeSuspending() {
    throw std::runtime_error("failed at once");
    co_return;
}

TEST_F(RoutineSchedulerTest, AnExceptionBeforeTheFirstSuspensionIsLoggedFromStart) {
    LogCapture capture;
    RoutineHandle handle = scheduler.Start(FailsBeforeSuspending(), owner);
    // Start reports the failure through the log and a handle that is no longer running; it does
    // not throw.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("failed at once", LogLevel::Error));
}

Routine ThrowingCondition() {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no condition.
    co_await Until([]() -> bool { throw std::runtime_error("bad condition"); });
}

TEST_F(RoutineSchedulerTest, AThrowingConditionEndsItsRoutineWithALogLine) {
    LogCapture capture;
    RoutineHandle handle = scheduler.Start(ThrowingCondition(), owner);
    // The condition is first called in this step, so the failure appears here and not in Start.
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("bad condition", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("'Hero'", LogLevel::Error));
}

TEST_F(RoutineSchedulerTest, ARoutineWhoseOwnerDiedIsDestroyedAndNeverResumed) {
    int checks = 0;
    bool flag = false;
    RoutineHandle waiting = scheduler.Start(WaitsForever(destroyed, log), owner);
    scheduler.Start(CountFrames(log, "frames", steps, 5), owner);
    scheduler.Start(WaitForFlag(flag, checks, log, steps), owner);
    log.clear();
    owner.Kill();
    // The handle reports the death at once, before any step has run.
    EXPECT_FALSE(waiting.IsRunning());
    flag = true;
    // Moves the clock past the 1000-second wait. With the flag set as well, all three routines
    // would be due if the owner's death were ignored.
    time.time += 2000;
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(checks, 0);  // the condition may touch the dead owner: never called
    // Only one of the three routines holds a probe, hence 1.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_EQ(scheduler.size(), 0u);

    // CountFrames logs as soon as its body starts, so the empty log below shows that the body was
    // never entered for a dead owner.
    EXPECT_FALSE(scheduler.Start(CountFrames(log, "late", steps, 1), owner).IsRunning());
    EXPECT_TRUE(log.empty());
}

Routine KillOwner(TestOwner& owner) {
    owner.Kill();
    co_return;
}

Routine ParentOfKiller(TestOwner& owner, std::vector<std::string>& log) {
    co_await KillOwner(owner);
    log.push_back("parent resumed after its owner died");
}

TEST_F(RoutineSchedulerTest, AParentIsNotResumedWhenItsOwnerDiedDuringTheChild) {
    // Everything happens inside Start: the child kills the owner and ends without suspending, so
    // the owner must be checked again before control returns to the parent.
    RoutineHandle handle = scheduler.Start(ParentOfKiller(owner, log), owner);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineSchedulerTest, StoppedLongWaitsLeaveTheTimerCorrect) {
    std::vector<RoutineHandle> handles;
    // These waits would end at 1000 game seconds. Stopping all of them must not disturb the wait
    // of 1.0 started afterwards, which is due after two steps of 0.5.
    for (int i = 0; i < 500; ++i) handles.push_back(scheduler.Start(WaitsForever(destroyed, log), other));
    EXPECT_EQ(scheduler.StopAll(other), 500u);
    int resumedAt = -1;
    scheduler.Start(RecordStepAfterWait(1.0, steps, resumedAt), owner);
    Step();
    Step();
    EXPECT_EQ(resumedAt, 2);
    EXPECT_EQ(destroyed, 500);
}

// What a new kind of wait looks like: an awaiter that hands the scheduler a test.
class WaitForCount : public RoutineAwaiter {
public:
    // Keeps a reference, so the counter must outlive the wait; changes made to it between steps
    // are seen by the next test.
    WaitForCount(const int& counter, int target) : m_counter(counter), m_target(target) {}
    void await_suspend(Routine::Handle routine) const {
        // Handing out this is valid because the awaiter is a temporary of the co_await expression
        // and stays in the coroutine frame until the routine resumes.
        routine.promise().Suspend({RoutineWait::Kind::Poll, 0, &Test, this});
    }

private:
    // Static, so its address is a plain function pointer; the object comes back through the void
    // pointer, which must be the one given to Suspend.
    static bool Test(const void* self) {
        const auto* wait = static_cast<const WaitForCount*>(self);
        return wait->m_counter >= wait->m_target;
    }
    const int& m_counter;
    int m_target;
};

// Suspends the routine without registering a wait, so nothing could ever resume it; the scheduler
// has to end it with an error.
class RegistersNothing : public RoutineAwaiter {
public:
    void await_suspend(Routine::Handle) const {}
};

class RegistersTwice : public RoutineAwaiter {
public:
    void await_suspend(Routine::Handle routine) const {
        routine.promise().Suspend({RoutineWait::Kind::GameTime, 1.0});
        // This call throws. An exception that leaves await_suspend resumes the coroutine and comes
        // out of its co_await, where the routine can catch it.
        routine.promise().Suspend({RoutineWait::Kind::NextFrame});
    }
};

Routine UsesCustomAwaiters(const int& counter, std::vector<std::string>& log, const int& steps) {
    co_await WaitForCount(counter, 2);
    log.push_back("count reached@" + std::to_string(steps));
    try {
        co_await RegistersTwice();
    } catch (const EngineError&) {
        log.push_back("second wait refused");
    }
    // Accepted and resumed one step later, at step 3, so the refused pair left nothing behind that
    // gets in its way.
    co_await NextFrame();
    log.push_back("next frame@" + std::to_string(steps));
    co_await RegistersNothing();
    log.push_back("unreachable");
}

TEST_F(RoutineSchedulerTest, CustomAwaitersPlugInAndMisbehavingOnesAreCaught) {
    LogCapture capture;
    int counter = 0;
    RoutineHandle handle = scheduler.Start(UsesCustomAwaiters(counter, log, steps), owner);
    ++counter;
    Step();
    ++counter;
    Step();
    // The counter is 1 in step 1, below the target of 2, and reaches it in step 2.
    EXPECT_EQ(log, (std::vector<std::string>{"count reached@2", "second wait refused"}));
    Step();
    EXPECT_EQ(log.back(), "next frame@3");
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("gave the scheduler nothing to wait for", LogLevel::Error));
    Step();
    EXPECT_EQ(log.back(), "next frame@3");
}

Routine StepsFromInside(RoutineScheduler& scheduler) {
    co_await NextFrame();
    // Runs while the outer StepFrame is still resuming this routine. The error ends up in the log
    // and does not reach the caller of the outer step.
    scheduler.StepFrame();
}

TEST_F(RoutineSchedulerTest, SteppingFromInsideARoutineIsAnError) {
    LogCapture capture;
    scheduler.Start(StepsFromInside(scheduler), owner);
    Step();
    EXPECT_TRUE(capture.Contains("inside a routine step", LogLevel::Error));
}

TEST_F(RoutineSchedulerTest, EmptyOrRestartedRoutinesAreRejected) {
    EXPECT_THROW(scheduler.Start(Routine(), owner), EngineError);
    Routine routine = WaitsForever(destroyed, log);
    Routine moved = std::move(routine);
    // Moving hands over the coroutine frame and leaves the source empty, so starting it is the
    // same misuse as starting a default-constructed Routine.
    EXPECT_FALSE(routine.valid());
    EXPECT_THROW(scheduler.Start(std::move(routine), owner), EngineError);
    scheduler.Start(std::move(moved), owner);
    EXPECT_EQ(scheduler.size(), 1u);
}

TEST_F(RoutineSchedulerTest, NaNWaitFailsTheRoutine) {
    LogCapture capture;
    int resumedAt = -1;
    // Comparisons with NaN are false, so a clock could never be seen to reach such a wake time.
    // The wait is refused inside Start, without any step.
    RoutineHandle handle = scheduler.Start(RecordStepAfterWait(std::nan(""), steps, resumedAt), owner);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("NaN", LogLevel::Error));
}

}  // namespace
}  // namespace engine
