/*
 * Checks the tween service itself, with frames stepped by hand and a probe that holds a value and
 * counts how often it is set. A tween is made, configured through its handle, advanced by frames
 * and finally completes, is killed or dies with its target. The tests fix the exact values on that
 * path, the moment a start value is read, the number of callbacks, the order of competing tweens
 * and the handling of exceptions and bad arguments.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/tween/TweenService.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using tween_test::ManualFrames;
using tween_test::Probe;

// Members are destroyed in reverse order, so the probe goes before the service that tweens it. The
// tweens reference depends on frames being declared first.
class TweenServiceTest : public ::testing::Test {
protected:
    ManualFrames frames;
    TweenService& tweens = frames.tweens;
    Probe probe;
    int completions = 0;

    // The callback captures the fixture, so it must not be called after the test has ended.
    std::function<void()> CountCompletion() {
        return [this] { ++completions; };
    }
};

TEST_F(TweenServiceTest, DefaultEaseValuesAtEachFrameThenExactEndAndOneCompletion) {
    probe.value = 2;
    Tween tween = probe.TweenTo(tweens, 10, 1).OnComplete([this] {
        ++completions;
        EXPECT_EQ(probe.value, 10.0f);  // the end value is in place before the callback
    });
    EXPECT_EQ(probe.sets, 0);  // nothing happens in the frame that made it

    // With OutQuad as the default, the shares at 0.25, 0.5 and 0.75 are 0.4375, 0.75 and 0.9375,
    // which add 3.5, 6 and 7.5 to the start of 2.
    const float expected[] = {5.5f, 8.0f, 9.5f};  // 2 + 8 × OutQuad(0.25, 0.5, 0.75)
    for (float value : expected) {
        frames.Frame(0.25f);
        EXPECT_EQ(probe.value, value);
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(tween.IsActive());
    }
    frames.Frame(0.25f);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());

    // Remembers the count to show that a finished tween does not go on writing its end value.
    const int sets = probe.sets;
    frames.Frame(0.25f);
    EXPECT_EQ(probe.sets, sets);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, FrameThatPassesTheEndSetsTheExactEndValue) {
    probe.value = 0.1f;
    probe.TweenTo(tweens, 0.7f, 1).SetEase(Ease::InCubic).OnComplete(CountCompletion());
    double elapsed = 0;  // the service sums float frame lengths in double precision
    for (int frame = 1; frame <= 3; ++frame) {
        frames.Frame(0.3f);
        elapsed += 0.3f;
        // Repeats the interpolation in float and in the same order of operations, since the
        // comparison is exact and another order could round differently.
        EXPECT_EQ(probe.value, 0.1f + (0.7f - 0.1f) * Evaluate(Ease::InCubic, static_cast<float>(elapsed)));
    }
    frames.Frame(0.3f);
    // Four frames of 0.3 s reach 1.2 s. The end value has to be assigned as given, because start
    // plus difference may miss 0.7 by a rounding error.
    EXPECT_EQ(probe.value, 0.7f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, FloatFrameLengthsDoNotDelayCompletionByAFrame) {
    // 0.02 is slightly less than 0.02 as a float: 25 of them fall just short of 0.5.
    probe.TweenTo(tweens, 1, 0.5f).OnComplete(CountCompletion());
    for (int frame = 1; frame < 25; ++frame) frames.Frame(0.02f);
    EXPECT_EQ(completions, 0);
    frames.Frame(0.02f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, TweenMadeByACallbackStartsTheNextFrameSoChainsAddUpExactly) {
    // Down 50 over 0.5 s, then back up over 0.5 s from wherever the first one ended.
    probe.value = 100;
    // The callback runs in frame 2 with the value at 50, so the second tween aims at 100. It takes
    // its first step in frame 3, giving 75, and ends in frame 4; a fifth frame changes nothing.
    probe.TweenTo(tweens, 50, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
        probe.TweenTo(tweens, probe.value + 50, 0.5f).SetEase(Ease::Linear).OnComplete(CountCompletion());
    });
    std::vector<float> seen;
    for (int frame = 0; frame < 5; ++frame) {
        frames.Frame(0.25f);
        seen.push_back(probe.value);
    }
    EXPECT_EQ(seen, (std::vector<float>{75, 50, 75, 100, 100}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(frames.time.time, 1.25);
}

TEST_F(TweenServiceTest, DelayPostponesReadingTheStartValue) {
    probe.value = 0;
    probe.TweenTo(tweens, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(CountCompletion());
    frames.Frame(0.25f);
    EXPECT_EQ(probe.sets, 0);
    probe.value = 6;  // moved by something else during the delay
    // The delay is used up exactly here, so the start is read as 6 with no time left to advance.
    // The remaining way is 4, and the next quarter second therefore adds 1.
    frames.Frame(0.25f);
    EXPECT_EQ(probe.value, 6.0f);  // delay over: start read, share 0
    frames.Frame(0.25f);
    EXPECT_EQ(probe.value, 7.0f);
    frames.Frame(0.5f);
    EXPECT_EQ(probe.value, 9.0f);
    frames.Frame(0.25f);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, TimePastTheDelayInTheSameFrameCounts) {
    probe.TweenTo(tweens, 10, 1).SetEase(Ease::Linear).SetDelay(0.1f);
    frames.Frame(0.25f);
    // Of the 0.25 s frame, 0.15 s remain after the delay, and 10 × 0.15 = 1.5. The comparison
    // allows a small error because 0.1 is not exact in binary.
    EXPECT_FLOAT_EQ(probe.value, 1.5f);
}

TEST_F(TweenServiceTest, KillStopsWhereItIsWithoutCallback) {
    Tween tween = probe.TweenTo(tweens, 10, 1).SetEase(Ease::Linear).OnComplete(CountCompletion());
    frames.Frame(0.25f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    const int sets = probe.sets;
    frames.Frame(0.25f);
    tween.Complete();  // no-op on a killed tween
    // The value stays at a quarter of 10, neither reset to the start nor moved to the end.
    EXPECT_EQ(probe.value, 2.5f);
    EXPECT_EQ(probe.sets, sets);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
    Tween tween = probe.TweenTo(tweens, 10, 1).OnComplete(CountCompletion());
    frames.Frame(0.25f);
    // Both handles refer to the same tween, so ending it through one makes the other inactive too,
    // and the Complete call below must not run the callback again.
    Tween copy = tween;
    tween.Kill(true);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completions, 1);
    copy.Complete();
    frames.Frame(0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(copy.IsActive());
}

TEST_F(TweenServiceTest, CompletingBeforeTheFirstStepStillReadsTheStartAndEnds) {
    probe.value = 3;
    // No frame has run yet, so Complete has to read the start value of 3 itself. Two Yoyo loops go
    // from 3 to 10 and back, which makes 3 the end.
    Tween yoyo = probe.TweenTo(tweens, 10, 1).SetLoops(2, LoopType::Yoyo).OnComplete(CountCompletion());
    yoyo.Complete();  // an even Yoyo ends where it started
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, HandleOfAFinishedOrEmptyTweenIgnoresEveryCall) {
    Tween empty;
    // Setters on an empty handle must still return a handle, or this chain could not continue.
    empty.SetEase(Ease::InBack).SetDelay(1).SetLoops(3).OnComplete(CountCompletion()).Kill(true);
    EXPECT_FALSE(empty.IsActive());

    // Even a zero duration waits for the next frame; the value is not set by the call that makes
    // the tween.
    Tween done = probe.TweenTo(tweens, 1, 0);
    frames.Frame(0.25f);  // a zero duration ends in its first step
    EXPECT_EQ(probe.value, 1.0f);
    // A callback added after the end is not called, and asking for endless loops does not bring
    // the tween back.
    done.OnComplete(CountCompletion()).SetLoops(-1).Complete();
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, SnappingRoundsEveryStepButTheEnd) {
    probe.TweenTo(tweens, 10.25f, 1).SetEase(Ease::Linear).SetSnapping(true);
    std::vector<float> seen;
    for (int frame = 0; frame < 4; ++frame) {
        frames.Frame(0.25f);
        seen.push_back(probe.value);
    }
    // The end value is written unrounded, so a target that is not a whole number is still reached
    // exactly.
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 8, 10.25f}));  // 2.5625, 5.125, 7.6875 rounded
}

TEST_F(TweenServiceTest, ValueTypesInterpolateComponentWise) {
    // The setters write to these locals by reference while the probe merely supplies the lifetime,
    // so the locals have to live until the last frame below.
    int whole = 0;
    Vector3 point{0, 0, 0};
    Color tint = Color::White();
    double precise = 1;
    tweens
        .To<int>(
            probe, [&] { return whole; }, [&](int v) { whole = v; }, 10, 1)
        .SetEase(Ease::Linear);
    tweens
        .To<Vector3>(
            probe, [&] { return point; }, [&](Vector3 v) { point = v; }, {4, -8, 2}, 1)
        .SetEase(Ease::Linear);
    tweens
        .To<Color>(
            probe, [&] { return tint; }, [&](Color c) { tint = c; }, Color::Clear(), 1)
        .SetEase(Ease::Linear);
    tweens
        .To<double>(
            probe, [&] { return precise; }, [&](double v) { precise = v; }, 3.0, 1)
        .SetEase(Ease::Linear);
    frames.Frame(0.25f);
    EXPECT_EQ(whole, 3);  // 2.5 rounds away from zero
    EXPECT_EQ(point, (Vector3{1, -2, 0.5f}));
    EXPECT_EQ(tint, (Color{0.75f, 0.75f, 0.75f, 0.75f}));
    // 1 + (3 - 1) × 0.25 = 1.5, computed in double.
    EXPECT_EQ(precise, 1.5);
    frames.Frame(0.75f);
    EXPECT_EQ(whole, 10);
    EXPECT_EQ(point, (Vector3{4, -8, 2}));
    EXPECT_EQ(tint, Color::Clear());
    EXPECT_EQ(precise, 3.0);
}

TEST_F(TweenServiceTest, UnscaledTweensIgnoreTheTimeScale) {
    Probe scaled("scaled");
    // Switches this tween to the unscaled frame length, the second argument of Frame; the other
    // one follows the first.
    probe.TweenTo(tweens, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    scaled.TweenTo(tweens, 1, 1).SetEase(Ease::Linear);
    frames.Frame(0, 0.25f);  // time scale 0
    EXPECT_EQ(probe.value, 0.25f);
    EXPECT_EQ(scaled.value, 0.0f);
    frames.Frame(0.5f, 0.25f);  // time scale 2
    EXPECT_EQ(probe.value, 0.5f);
    // The scaled tween gained 0.5 s in this single frame, while the unscaled one has gathered 0.25
    // s twice, so both now stand at half.
    EXPECT_EQ(scaled.value, 0.5f);
}

TEST_F(TweenServiceTest, LoopsRestartOrComeBack) {
    struct Case {
        LoopType type;
        int count;
        std::vector<float> seen;  // frames of 0.25 s on a 0.5 s Linear tween 0 → 1
    };
    // A loop boundary already belongs to the next loop: at 0.5 s Restart shows 0, while Yoyo shows
    // its turning point 1. Only the last loop holds its end value. The additional final frame in
    // each row checks that nothing moves afterwards.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 0, 0.5f, 1, 1}},
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0, 0}},
        {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        // A service and target of its own keep each case free of tweens from the one before.
        ManualFrames local;
        Probe target;
        int done = 0;
        target.TweenTo(local.tweens, 1, 0.5f).SetEase(Ease::Linear).SetLoops(c.count, c.type).OnComplete([&] {
            ++done;
        });
        std::vector<float> seen;
        for (std::size_t frame = 0; frame < c.seen.size(); ++frame) {
            local.Frame(0.25f);
            seen.push_back(target.value);
        }
        EXPECT_EQ(seen, c.seen) << c.count;
        EXPECT_EQ(done, 1) << c.count;
    }
}

TEST_F(TweenServiceTest, EndlessLoopRunsUntilKilled) {
    Tween tween =
        probe.TweenTo(tweens, 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnComplete(CountCompletion());
    for (int frame = 0; frame < 401; ++frame) frames.Frame(0.125f);
    // 401 frames of 0.125 s make 50.125 s. That is 100 full loops of 0.5 s and 0.125 s into the
    // next, a quarter of the way.
    EXPECT_EQ(probe.value, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    // A killed tween leaves the count at once, without waiting for another frame.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, NewerTweenOnTheSameValueWinsEachFrame) {
    probe.TweenTo(tweens, 10, 0.5f).SetEase(Ease::Linear).OnComplete(CountCompletion());
    probe.TweenTo(tweens, -10, 1).SetEase(Ease::Linear);
    frames.Frame(0.25f);  // the older sets 5; the newer reads that as its start: 5 - 15 × 0.25
    EXPECT_EQ(probe.value, 1.25f);
    frames.Frame(0.25f);  // the older one ends and sets 10, then the newer one steps
    EXPECT_EQ(completions, 1);
    // The newer tween keeps the start of 5 it read in its first frame, so the 10 just written by
    // the older one does not matter: 5 - 15 × 0.5 = -2.5.
    EXPECT_EQ(probe.value, -2.5f);
}

TEST_F(TweenServiceTest, TweenDiesSilentlyWithItsTarget) {
    Probe doomed("doomed");
    Tween tween = doomed.TweenTo(tweens, 10, 1).OnComplete(CountCompletion());
    frames.Frame(0.25f);
    doomed.Die();
    // The handle reports the death of the target straight away, before the service has run another
    // frame.
    EXPECT_FALSE(tween.IsActive());
    const int sets = doomed.sets;
    tween.Complete();  // too late: the target is gone
    frames.Frame(1);
    EXPECT_EQ(doomed.sets, sets);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Probe other("other");
    probe.TweenTo(tweens, 10, 1).OnComplete(CountCompletion());
    probe.TweenTo(tweens, 10, 1).OnComplete(CountCompletion());
    other.TweenTo(tweens, 10, 1).SetEase(Ease::Linear);
    frames.Frame(0.25f);

    // Returns how many tweens it stopped; the one on the other probe is not counted and goes on to
    // 5 at half time.
    EXPECT_EQ(tweens.Kill(probe), 2u);
    frames.Frame(0.25f);
    EXPECT_EQ(other.value, 5.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenServiceTest, KillByTargetWithCompleteEndsEachAndSparesTweensItsCallbacksMake) {
    // Declared outside the callback so that the tween made in there can be examined after Kill has
    // returned.
    Tween again;
    probe.TweenTo(tweens, 10, 1).OnComplete([&] {
        ++completions;
        again = probe.TweenTo(tweens, 0, 1);
    });
    // The callback adds a tween for the same target while Kill is still working. It must be
    // neither counted nor ended, or completing it could start yet another one without end.
    EXPECT_EQ(tweens.Kill(probe, true), 1u);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(again.IsActive());
}

TEST_F(TweenServiceTest, KillAllStopsEverythingWithoutCallbacks) {
    Probe other("other");
    probe.TweenTo(tweens, 10, 1).OnComplete(CountCompletion());
    // Delayed calls belong to the same service, so KillAll drops them too, whether or not they
    // have an owner.
    tweens.DelayedCall(0.5f, CountCompletion(), &other);
    tweens.KillAll();
    // One second would have been enough for both the tween and the delayed call to finish.
    frames.Frame(1);
    EXPECT_EQ(probe.sets, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenServiceTest, DelayedCallRunsOnceWhenItsTimeHasPassed) {
    tweens.DelayedCall(1, CountCompletion());
    for (int frame = 1; frame < 4; ++frame) frames.Frame(0.25f);
    EXPECT_EQ(completions, 0);
    // The fourth quarter second reaches the delay exactly, and reaching it is enough; the call
    // does not wait for a later frame.
    frames.Frame(0.25f);
    EXPECT_EQ(completions, 1);
    frames.Frame(0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, DelayedCallIsDroppedWithItsOwnerOrWhenKilled) {
    Probe owner("owner");
    tweens.DelayedCall(0.5f, CountCompletion(), &owner);
    Tween killed = tweens.DelayedCall(0.5f, CountCompletion());
    frames.Frame(0.25f);
    owner.Die();
    killed.Kill();
    // The total is now 0.75 s, past both delays, so either call would have run if it were still
    // pending.
    frames.Frame(0.5f);
    EXPECT_EQ(completions, 0);

    tweens.DelayedCall(5, CountCompletion()).Complete();  // completing means calling now
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, ThrowingSetterOrCallbackIsLoggedAndStopsOnlyThatTween) {
    LogCapture log;
    Probe broken("broken");
    // Made first and therefore stepped first, so its exception has to be caught before the two
    // later tweens can advance in the same frame.
    tweens.To<float>(
        broken, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
    // Ends in the first frame, which puts the setter error and the callback error in the same
    // step.
    Tween throwsAtEnd =
        probe.TweenTo(tweens, 1, 0.25f).OnComplete([] { throw std::runtime_error("callback broke"); });
    Probe healthy("healthy");
    healthy.TweenTo(tweens, 1, 0.5f).SetEase(Ease::Linear);

    frames.Frame(0.25f);
    // The log entry names the target, which helps to find the tween that failed.
    EXPECT_TRUE(log.Contains("'broken'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("setter broke", LogLevel::Error));
    EXPECT_TRUE(log.Contains("callback broke", LogLevel::Error));
    EXPECT_FALSE(throwsAtEnd.IsActive());
    EXPECT_EQ(healthy.value, 0.5f);
    frames.Frame(0.25f);
    EXPECT_EQ(healthy.value, 1.0f);
    // Two errors after two frames: the broken setter was not tried again, and the throwing
    // callback was not repeated.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(TweenServiceTest, BadArgumentsAreRefused) {
    EXPECT_THROW(probe.TweenTo(tweens, 1, -1), EngineError);
    // NaN needs a check of its own, since it compares false with everything and passes a plain
    // test for less than zero.
    EXPECT_THROW(probe.TweenTo(tweens, 1, std::numeric_limits<float>::quiet_NaN()), EngineError);
    EXPECT_THROW(tweens.To<float>(
                     probe, [] { return 0.0f; }, nullptr, 1, 1),
                 EngineError);
    EXPECT_THROW(tweens.DelayedCall(1, nullptr), EngineError);
    EXPECT_THROW(tweens.DelayedCall(-0.5f, [] {}), EngineError);
    // A refused delay throws but leaves the tween usable, so it can still be killed normally.
    Tween valid = probe.TweenTo(tweens, 1, 1);
    EXPECT_THROW(valid.SetDelay(-1), EngineError);
    valid.Kill();
    // With that tween gone the count is 0, which shows that the refused calls above left nothing
    // behind in the service.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenServiceTest, HandlesOutliveTheService) {
    // Declared outside the block so that the handle is still there after the service has been
    // destroyed. Its calls must then notice that the service is gone and do nothing.
    Tween tween;
    {
        ManualFrames local;
        tween = probe.TweenTo(local.tweens, 1, 1).OnComplete(CountCompletion());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
