/*
 * Checks tasks that wait for worker jobs or completion sources and go on when the main-thread
 * queue is drained. Results are posted to the queue from whichever thread produced them, and Drain
 * runs the continuations on the test's thread, so a test decides when anything resumes. The
 * context owns the spawned tasks and destroys those still waiting. The last tests await a task
 * inside a routine, where a late result needs a drain for the task and then a scheduler step for
 * the routine.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/AsyncContext.h"
#include "engine/async/Background.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Debug.h"
#include "tests/engine/async/AsyncTestSupport.h"

namespace engine {
namespace {

using testing::DrainUntil;
using testing::FrameProbe;
using testing::kWorkerTimeout;
using testing::TestOwner;
using testing::WaitForPost;

/// Holds a worker job until the test lets it go (bounded, so a failing test cannot hang).
class Gate {
public:
    // Works once per gate, since a promise throws when its value is set again.
    void Open() { m_open.set_value(); }
    // False means that the bound ran out first; the jobs pass this on as -1 or as a false workRan.
    bool WaitOpen() const { return m_opened.wait_for(kWorkerTimeout) == std::future_status::ready; }

private:
    std::promise<void> m_open;
    // Initialised from m_open, so it has to be declared after it.
    std::shared_future<void> m_opened = m_open.get_future().share();
};

class TaskTest : public ::testing::Test {
protected:
    void Step() {
        time.time += 0.5;
        ++time.frameCount;
        scheduler.StepFrame();
    }

    // Declared first so that frames destroyed with the context can still see them.
    std::vector<std::string> log;
    int destroyed = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    TestOwner owner{"Hero"};
    // Members are destroyed in reverse order, so the queue outlives the workers and the context
    // that are built after it.
    MainThreadQueue queue;
    WorkerPool workers{2};
    AsyncContext context{workers, queue};
    TimeState time;
    RoutineScheduler scheduler{time};
};

// The log line is written by the body, so it shows when the task really runs and not when it is
// created.
Task<int> Value(std::vector<std::string>& log, int value) {
    log.push_back("value " + std::to_string(value));
    co_return value;
}

Task<void> SumOfTwo(std::vector<std::string>& log, int& sum) {
    const int first = co_await Value(log, 1);
    const int second = co_await Value(log, 2);
    sum = first + second;
}

TEST_F(TaskTest, ATaskIsLazyAndSpawnRunsItAtOnceUpToItsFirstSuspension) {
    Task<int> idle = Value(log, 5);
    EXPECT_TRUE(log.empty());
    int sum = 0;
    Spawn(context, SumOfTwo(log, sum));
    // No drain is needed: both inner tasks finish without suspending, so 1 + 2 is stored before
    // Spawn returns.
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"value 1", "value 2"}));
    EXPECT_EQ(context.spawnedCount(), 0u);
}

Task<int> Fails(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but it makes the function a coroutine, so the exception is kept in the task
    // and appears where the task is awaited.
    co_return 0;
}

Task<void> CatchesFailure(std::vector<std::string>& log) {
    try {
        co_await Fails("no value today");
    } catch (const std::runtime_error& error) {
        log.push_back(error.what());
    }
}

TEST_F(TaskTest, AnExceptionInAnAwaitedTaskReachesTheAwaiter) {
    LogCapture capture;
    Spawn(context, CatchesFailure(log));
    EXPECT_EQ(log, std::vector<std::string>{"no value today"});
    EXPECT_TRUE(capture.Entries().empty());
}

Task<int> Number(int value) { co_return value; }

Task<void> SumMany(int count, long long& total) {
    for (int i = 0; i < count; ++i) total += co_await Number(i);
}

TEST_F(TaskTest, LongRunsOfTasksThatFinishAtOnceDoNotGrowTheStack) {
    long long total = 0;
    Spawn(context, SumMany(200000, total));
    // The sum of 0 to 199999 is 19999900000, too large for 32 bits, hence the long long
    // arithmetic. It is complete without a drain, as no task here suspends.
    EXPECT_EQ(total, 200000LL * 199999 / 2);
}

Task<void> ComputeInBackground(AsyncContext& context, const Gate& gate, std::thread::id& workerThread,
                               std::thread::id& continuationThread, int& result) {
    // The lambda runs on a worker, while the line after the await runs on whichever thread drains
    // the queue.
    result = co_await Background(context, [&gate, &workerThread] {
        workerThread = std::this_thread::get_id();
        return gate.WaitOpen() ? 42 : -1;
    });
    continuationThread = std::this_thread::get_id();
}

TEST_F(TaskTest, BackgroundRunsOnAWorkerAndResumesOnTheMainThreadOnlyWhenTheQueueIsDrained) {
    Gate gate;
    std::thread::id workerThread;
    std::thread::id continuationThread;
    int result = 0;
    Spawn(context, ComputeInBackground(context, gate, workerThread, continuationThread, result));
    gate.Open();
    // The gate is open by now, so a post must follow; waiting for it without draining leaves the
    // result undelivered for the next check.
    ASSERT_TRUE(WaitForPost(queue));
    EXPECT_EQ(result, 0);  // the worker is done, but nothing resumes before the drain
    queue.Drain();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(continuationThread, mainThread);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(context.spawnedCount(), 0u);
}

Task<void> BackgroundFailures(AsyncContext& context, std::vector<std::string>& log) {
    try {
        // The explicit return type makes this a job with a value, while the lambda in the second
        // block is deduced as void, so both kinds of result carry an exception.
        co_await Background(context, []() -> int { throw std::runtime_error("value failed"); });
    } catch (const std::runtime_error& error) {
        log.push_back(error.what());
    }
    try {
        co_await Background(context, [] { throw std::runtime_error("void failed"); });
    } catch (const std::runtime_error& error) {
        log.push_back(error.what());
    }
}

TEST_F(TaskTest, AnExceptionThrownOnTheWorkerIsDeliveredToTheAwaiter) {
    Spawn(context, BackgroundFailures(context, log));
    // The second job starts only after the first failure was caught, so two trips through worker
    // and queue are needed and a single drain would not do.
    ASSERT_TRUE(DrainUntil(queue, [&] { return context.spawnedCount() == 0; }));
    EXPECT_EQ(log, (std::vector<std::string>{"value failed", "void failed"}));
}

Task<void> FailsAfterBackground(AsyncContext& context) {
    // The empty job forces a suspension, so the throw below happens during a drain and not inside
    // Spawn.
    co_await Background(context, [] {});
    throw std::runtime_error("nobody is listening");
}

Task<void> FailsAtOnce() {
    throw std::runtime_error("unowned failure");
    co_return;
}

TEST_F(TaskTest, AnExceptionNobodyAwaitsIsLoggedWithTheOwnersName) {
    LogCapture capture;
    Spawn(context, FailsAfterBackground(context), &owner);
    ASSERT_TRUE(DrainUntil(queue, [&] { return context.spawnedCount() == 0; }));
    EXPECT_TRUE(capture.Contains("'Hero'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("nobody is listening", LogLevel::Error));

    capture.Clear();
    Spawn(context, FailsAtOnce());
    // This task fails inside Spawn, so its entry is there without a drain, and it is logged even
    // though no owner was given.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("unowned failure", LogLevel::Error));
}

// Takes the inner task by value and so owns it in its frame: destroying the outermost task of a
// chain destroys all levels below it.
Task<int> Relay(Task<int> inner, int& destroyed, std::vector<std::string>& log) {
    FrameProbe probe(destroyed);
    const int value = co_await std::move(inner);
    log.push_back("inner resumed");
    co_return value;
}

Task<void> Outer(Task<int> inner, int& destroyed, std::vector<std::string>& log) {
    FrameProbe probe(destroyed);
    const int value = co_await Relay(std::move(inner), destroyed, log);
    log.push_back("outer got " + std::to_string(value));
}

TEST_F(TaskTest, AChainWhoseOwnerDiedIsDestroyedWithoutResuming) {
    CompletionSource<int> source(context);
    Spawn(context, Outer(source.task(), destroyed, log), &owner);
    // The chain of Outer and Relay counts as one spawned task, because only the outermost was
    // given to Spawn.
    EXPECT_EQ(context.spawnedCount(), 1u);
    owner.Kill();
    source.SetResult(7);
    queue.Drain();
    EXPECT_TRUE(log.empty());
    // One probe each for Outer and Relay: both frames are gone although neither got past its
    // await.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(context.spawnedCount(), 0u);
}

TEST_F(TaskTest, AChainWithALiveOwnerResumesThroughEveryLevel) {
    CompletionSource<int> source(context);
    Spawn(context, Outer(source.task(), destroyed, log), &owner);
    source.SetResult(7);
    // SetResult only posts, even on the main thread; the waiting task does not run inside the
    // call.
    EXPECT_TRUE(log.empty());
    queue.Drain();
    // A single drain carries the value through both levels, innermost first.
    EXPECT_EQ(log, (std::vector<std::string>{"inner resumed", "outer got 7"}));
    EXPECT_EQ(destroyed, 2);
}

Task<void> KillsOwnerOnResult(Task<int> inner, TestOwner& owner) {
    co_await std::move(inner);
    owner.Kill();
}

Task<void> ParentOfOwnerKiller(Task<int> inner, TestOwner& owner, std::vector<std::string>& log) {
    // The owner is still alive when the result arrives, so the inner task resumes and then kills
    // it. Checking the owner only at the drain would miss this; it must be checked again before
    // the parent goes on.
    co_await KillsOwnerOnResult(std::move(inner), owner);
    log.push_back("parent resumed for a dead owner");
}

TEST_F(TaskTest, AParentIsNotResumedWhenTheOwnerDiedInTheTaskItAwaited) {
    CompletionSource<int> source(context);
    Spawn(context, ParentOfOwnerKiller(source.task(), owner, log), &owner);
    source.SetResult(1);
    queue.Drain();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(context.spawnedCount(), 0u);
}

Task<void> WaitForGatedWork(AsyncContext& context, const Gate& gate, bool& workRan, int& destroyed,
                            std::vector<std::string>& log) {
    FrameProbe probe(destroyed);
    co_await Background(context, [&gate, &workRan] { workRan = gate.WaitOpen(); });
    log.push_back("resumed");
}

TEST_F(TaskTest, BackgroundWorkForADeadOwnerStillRunsButNothingResumes) {
    Gate gate;
    bool workRan = false;
    Spawn(context, WaitForGatedWork(context, gate, workRan, destroyed, log), &owner);
    // The job cannot get past the gate yet, so the owner is dead before any result is posted.
    owner.Kill();
    gate.Open();
    ASSERT_TRUE(WaitForPost(queue));
    queue.Drain();
    EXPECT_TRUE(workRan);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskTest, AResultPostedForATaskDestroyedWithItsContextIsIgnored) {
    Gate gate;
    bool workRan = false;
    std::optional<AsyncContext> shortLived(std::in_place, workers, queue);
    Spawn(*shortLived, WaitForGatedWork(*shortLived, gate, workRan, destroyed, log));
    // Destroys the suspended task while its job cannot finish yet. The workers and the queue
    // belong to the fixture and live on, so the job still completes and posts.
    shortLived.reset();
    EXPECT_EQ(destroyed, 1);
    gate.Open();
    ASSERT_TRUE(WaitForPost(queue));
    // The late post is taken from the queue and counted, though no task is left to receive it.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_TRUE(workRan);
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, ADeadOwnerMeansTheTaskNeverStarts) {
    owner.Kill();
    int sum = 0;
    // SumOfTwo needs no suspension and would log at once, so an empty log proves that its body was
    // not entered.
    Spawn(context, SumOfTwo(log, sum), &owner);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(context.spawnedCount(), 0u);
}

Task<void> AwaitText(Task<std::string> text, std::string& received, std::thread::id& thread) {
    received = co_await std::move(text);
    thread = std::this_thread::get_id();
}

TEST_F(TaskTest, ACompletionSourceSetOnAnotherThreadResumesOnTheMainThread) {
    CompletionSource<std::string> source(context);
    std::string received;
    std::thread::id continuationThread;
    Spawn(context, AwaitText(source.task(), received, continuationThread));
    // The thread works on its own copy of the source, which completes the same task.
    std::thread producer([source]() mutable { source.SetResult("hello"); });
    producer.join();
    // After the join SetResult has certainly returned, and still nothing has resumed.
    EXPECT_TRUE(received.empty());
    queue.Drain();
    EXPECT_EQ(received, "hello");
    EXPECT_EQ(continuationThread, mainThread);
}

TEST_F(TaskTest, ACompletionSourceCompletedBeforeTheAwaitGivesItsValueAtOnce) {
    CompletionSource<std::string> source(queue);
    source.SetResult("early");
    std::string received;
    std::thread::id continuationThread;
    Spawn(context, AwaitText(source.task(), received, continuationThread));
    EXPECT_EQ(received, "early");
    // The value was there before the await, so the task never suspended and nothing had to be
    // posted.
    EXPECT_TRUE(queue.Empty());
}

TEST_F(TaskTest, ACompletionSourceCompletesOnceAndHandsOutOneTask) {
    CompletionSource<int> source(context);
    source.SetResult(1);
    EXPECT_THROW(source.SetResult(2), EngineError);
    EXPECT_THROW(source.SetException(std::make_exception_ptr(std::runtime_error("late"))), EngineError);
    // Where SetResult throws on a completed source, TrySetResult only reports false.
    EXPECT_FALSE(source.TrySetResult(3));
    Task<int> task = source.task();
    // The task can still be taken after the result was set, but only one time.
    EXPECT_THROW((void)source.task(), EngineError);
}

Task<void> RecordOutcome(Task<void> task, std::vector<std::string>& log) {
    try {
        co_await std::move(task);
        log.push_back("completed");
    } catch (const std::exception& error) {
        log.push_back(std::string("failed: ") + error.what());
    }
}

TEST_F(TaskTest, DroppingEveryCopyOfASourceFailsItsTaskInsteadOfLeavingItWaiting) {
    std::optional<CompletionSource<>> source(std::in_place, context);
    Spawn(context, RecordOutcome(source->task(), log));
    // Copies share one completion, so the task is abandoned only when the last of them goes.
    CompletionSource<> copy = *source;
    source.reset();
    queue.Drain();
    EXPECT_TRUE(log.empty());  // a copy still lives
    copy.SetResult();
    queue.Drain();
    EXPECT_EQ(log, std::vector<std::string>{"completed"});

    log.clear();
    std::optional<CompletionSource<>> dropped(std::in_place, context);
    Spawn(context, RecordOutcome(dropped->task(), log));
    // The last copy goes without a result, so the waiting task gets an exception, whose text
    // RecordOutcome logs.
    dropped.reset();
    queue.Drain();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("abandoned"), std::string::npos) << log[0];
    EXPECT_EQ(context.spawnedCount(), 0u);
}

TEST_F(TaskTest, DestroyingTheContextDestroysSpawnedTasksStillWaiting) {
    // Declared outside the block so that it outlives the task waiting on it; the SetResult at the
    // end then finds nobody to resume.
    CompletionSource<int> source(context);
    {
        std::optional<AsyncContext> shortLived(std::in_place, workers, queue);
        Spawn(*shortLived, Outer(source.task(), destroyed, log));
        EXPECT_EQ(shortLived->spawnedCount(), 1u);
    }
    EXPECT_EQ(destroyed, 2);
    source.SetResult(3);
    queue.Drain();
    EXPECT_TRUE(log.empty());
}

// [routines awaiting tasks] --------------------------------------------------

Routine AwaitTaskInRoutine(Task<int> task, std::vector<std::string>& log) {
    const int value = co_await std::move(task);
    log.push_back("routine got " + std::to_string(value));
}

TEST_F(TaskTest, ARoutineAwaitingATaskResumesAtTheFirstStepAfterTheResultArrived) {
    CompletionSource<int> source(context);
    scheduler.Start(AwaitTaskInRoutine(Relay(source.task(), destroyed, log), log), owner);
    Step();
    EXPECT_TRUE(log.empty());
    source.SetResult(9);
    queue.Drain();
    // The drain resumes the task, but the routine around it goes on only in the next scheduler
    // step.
    EXPECT_EQ(log, std::vector<std::string>{"inner resumed"});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"inner resumed", "routine got 9"}));
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(TaskTest, ARoutineAwaitingATaskThatFinishesAtOnceGoesOnWithoutWaiting) {
    scheduler.Start(AwaitTaskInRoutine(Value(log, 4), log), owner);
    // The task ends without suspending, so the routine passes its await inside Start and needs
    // neither a drain nor a step.
    EXPECT_EQ(log, (std::vector<std::string>{"value 4", "routine got 4"}));
}

TEST_F(TaskTest, ATaskFailureReachesTheRoutineAndIsLoggedWithItsOwner) {
    LogCapture capture;
    CompletionSource<int> source(context);
    RoutineHandle handle = scheduler.Start(AwaitTaskInRoutine(source.task(), log), owner);
    // The exception passes from the source through the task into the routine, which does not catch
    // it, so the scheduler logs it under the routine's owner.
    source.SetException(std::make_exception_ptr(std::runtime_error("request refused")));
    queue.Drain();
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains("'Hero'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("request refused", LogLevel::Error));
}

TEST_F(TaskTest, StoppingARoutineDestroysTheTaskItAwaitsAndALateResultIsIgnored) {
    Gate gate;
    bool workRan = false;
    // Tasks are lazy, so no job is handed to a worker until the routine awaits this one inside
    // Start.
    Task<void> work = WaitForGatedWork(context, gate, workRan, destroyed, log);
    // The task is passed as a parameter, which the coroutine frame keeps. A capture would belong
    // to the temporary lambda and be gone at the end of this statement, before the routine runs.
    Routine routine = [](Task<void> task) -> Routine { co_await std::move(task); }(std::move(work));
    RoutineHandle handle = scheduler.Start(std::move(routine), owner);
    EXPECT_TRUE(scheduler.Stop(handle));
    EXPECT_EQ(destroyed, 1);
    gate.Open();
    ASSERT_TRUE(WaitForPost(queue));
    queue.Drain();
    Step();
    EXPECT_TRUE(workRan);
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, ATaskAwaitedByARoutineDoesNotResumeForADeadOwner) {
    CompletionSource<int> source(context);
    scheduler.Start(AwaitTaskInRoutine(Relay(source.task(), destroyed, log), log), owner);
    owner.Kill();
    source.SetResult(1);
    queue.Drain();
    // The task was not spawned with an owner of its own; it follows the owner of the routine that
    // awaits it, so the drain leaves it suspended.
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_TRUE(log.empty());
    // Only Relay holds a probe, so 1 means that the task was destroyed along with its routine.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scheduler.size(), 0u);
}

}  // namespace
}  // namespace engine
