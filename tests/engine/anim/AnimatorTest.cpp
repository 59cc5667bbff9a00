/*
 * Plays clips on a small object tree, one hand-timed frame per StepBy, and checks the pose, the
 * playback time and the events fired. Slide's clips move "Body" by 10 units per second of clip
 * time, so its x tells how far playback has come. Event receivers write into one shared journal in
 * the order they are called, and Take empties it between checks. The tests also pin down what
 * happens when a receiver changes, stops or destroys the animator that is calling it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using Clip = std::shared_ptr<const AnimationClip>;
using Calls = std::vector<std::string>;

// Writes each event it gets as "name(parameter)@state:seconds into the state".
class EventJournal : public Component, public IAnimationEventReceiver {
public:
    // The journal is kept by reference and must outlive the component. The label tells receivers
    // apart when several share one journal.
    explicit EventJournal(Calls& journal, std::string label = {})
        : m_journal(journal), m_label(std::move(label)) {}

    // Runs after the line is written, so a callback that switches state or throws still leaves its
    // event in the journal, under the state that fired it.
    std::function<void(std::string_view)> onEvent;

    void OnAnimationEvent(std::string_view functionName, std::string_view stringParameter) override {
        // Asks the Animator on the same object during the call, so the line shows the event's own
        // moment and not the end of the frame.
        const AnimatorStateInfo info = GetComponent<Animator>()->GetCurrentAnimatorStateInfo();
        char seconds[32];
        // Rounding to four decimals and %g hide float noise: 0.3f is slightly more than 0.3 but
        // prints as 0.3.
        std::snprintf(seconds, sizeof seconds, "%g",
                      std::round(info.normalizedTime * info.length * 1e4) / 1e4);
        m_journal.push_back(m_label + std::string(functionName) + "(" + std::string(stringParameter) + ")@" +
                            info.name + ":" + seconds);
        if (onEvent) onEvent(functionName);
    }

private:
    Calls& m_journal;
    std::string m_label;
};

// Makes a clip whose "Body" child stands at x = 10 × seconds: a 2 s clip runs from 0 to 20 and
// passes 2.5 at 0.25 s. The events may come in any order, as AddEvent sorts them.
Clip Slide(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationClip clip(std::move(name), length, loop);
    clip.AnimateLocalPosition("Body", {{0, {0, 0}}, {length, {10 * length, 0}}});
    for (AnimationEvent& event : events) clip.AddEvent(std::move(event));
    return std::make_shared<const AnimationClip>(std::move(clip));
}

// Gives each test a fresh engine with a character, its "Body" child and one event receiver, but no
// animator, so that a test can fill its controller first.
class AnimatorTest : public ::testing::Test {
protected:
    // Long frames show what one evaluation does across several moments; the engine's
    // stall guard would cut them to a third of a second.
    AnimatorTest() { harness.engine().time().maximumDeltaTime = 10; }

    Calls journal;  // outlives the harness
    // Members are built from top to bottom and destroyed in reverse, so the harness has to stand
    // after the journal and before the objects created in its engine.
    testing::Harness harness{{}, 0.1};
    GameObject& character = GameObject::Create("Character");
    GameObject& body = character.CreateChild("Body");
    EventJournal& receiver = character.AddComponent<EventJournal>(journal);

    // The default state starts right here, so the controller needs its states before this call.
    Animator& Make(std::shared_ptr<AnimatorController> controller) {
        return character.AddComponent<Animator>(std::move(controller));
    }
    float BodyX() const { return body.transform().localPosition().x; }
    // Hands over the lines and leaves the journal empty, so each check sees only what was written
    // since the one before.
    Calls Take() { return std::exchange(journal, {}); }
    // normalizedTime counts clip lengths, and in a loop it goes on past 1: 1.125 of a 2 s clip is
    // 2.25 s.
    static double Seconds(const Animator& animator) {
        const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo();
        return info.normalizedTime * info.length;
    }
};

TEST_F(AnimatorTest, PlayedStateSetsThePoseForTheGameTimeSinceItsFrame) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", Slide("idle", 2, true)).AddState("walk", Slide("walk", 1, false));
    Animator& animator = Make(controller);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));  // the default state, at once

    harness.StepBy(0.25);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
    // Play changes the reported state at once with its time at 0; the pose follows in the next
    // frame.
    animator.Play("walk");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("walk"));
    EXPECT_DOUBLE_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);
    harness.StepBy(0.5);
    EXPECT_FLOAT_EQ(BodyX(), 5);
    EXPECT_DOUBLE_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5);
    harness.StepBy(0.75);  // past the end: a non-looping clip holds its last pose
    EXPECT_FLOAT_EQ(BodyX(), 10);
    EXPECT_DOUBLE_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1);

    animator.Play("walk");  // playing the current state starts it over
    harness.StepBy(0.25);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
    animator.Play("idle");
    // 2.25 s into a 2 s loop is one full round and 0.25 s of the second: x is 2.5 again and
    // normalizedTime is 2.25 / 2 = 1.125.
    harness.StepBy(2.25);  // a looping state counts its rounds
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.125, 1e-9);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("walk", Slide("walk", 1, false, {{0.5f, "Half", ""}}));
    Animator& animator = Make(controller);
    harness.StepBy(0.25);
    LogCapture log;
    animator.Play("run");
    EXPECT_TRUE(log.Contains("no state named 'run'", LogLevel::Error));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("walk"));
    // Walk kept its time through the failed Play: 0.25 + 0.25 reaches the event at 0.5 and x 5. A
    // restart would have given 2.5 and no event.
    harness.StepBy(0.25);
    EXPECT_FLOAT_EQ(BodyX(), 5);
    EXPECT_EQ(Take(), (Calls{"Half()@walk:0.5"}));

    // Without a controller there is no current state, so the info has an empty name, and IsName
    // does not match even that.
    Animator& bare = GameObject::Create("Bare").AddComponent<Animator>();
    bare.Play("walk");
    EXPECT_TRUE(log.Contains("has no controller", LogLevel::Error));
    EXPECT_EQ(bare.GetCurrentAnimatorStateInfo().name, "");
    EXPECT_FALSE(bare.GetCurrentAnimatorStateInfo().IsName(""));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroFreezesPoseAndEvents) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("walk", Slide("walk", 4, false, {{1, "One", ""}, {2, "Two", ""}}), 2);
    Animator& animator = Make(controller);
    // 0.25 s of game time at speed 2 is 0.5 s of clip time, which puts x at 5.
    harness.StepBy(0.25);  // state speed 2
    EXPECT_FLOAT_EQ(BodyX(), 5);
    animator.SetSpeed(0);
    harness.StepBy(1);
    EXPECT_FLOAT_EQ(BodyX(), 5);
    EXPECT_DOUBLE_EQ(Seconds(animator), 0.5);
    EXPECT_TRUE(Take().empty());
    // The two speeds multiply to 1, so the next 0.5 s takes the clip from 0.5 to 1, where "One"
    // fires and "Two" is still ahead.
    animator.SetSpeed(0.5f);  // times the state's 2
    harness.StepBy(0.5);
    EXPECT_EQ(Take(), (Calls{"One()@walk:1"}));
    EXPECT_FLOAT_EQ(BodyX(), 10);

    EXPECT_THROW(animator.SetSpeed(-1), EngineError);
    EXPECT_THROW(animator.SetSpeed(std::nanf("")), EngineError);
    // A refused speed leaves the one set before in place.
    EXPECT_FLOAT_EQ(animator.speed(), 0.5f);
}

TEST_F(AnimatorTest, DisabledAnimatorIsNotEvaluatedAndGoesOnWhereItStopped) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("walk", Slide("walk", 1, false, {{0.3f, "Step", ""}}));
    Animator& animator = Make(controller);
    harness.StepBy(0.25);
    animator.SetEnabled(false);
    // Marks the body with a place the clip never gives it, so any write while the animator is off
    // would show.
    body.transform().SetLocalPosition({-1, 0});
    harness.StepBy(0.5);
    EXPECT_FLOAT_EQ(BodyX(), -1);  // nothing written while off
    EXPECT_TRUE(Take().empty());
    // A disabled animator is taken off the system's list, not merely skipped.
    EXPECT_EQ(harness.engine().Service<AnimatorSystem>().count(), 0u);

    animator.SetEnabled(true);
    // The 0.5 s spent disabled do not count: playback goes from 0.25 to 0.5 and passes the event
    // at 0.3 only now.
    harness.StepBy(0.25);
    EXPECT_FLOAT_EQ(BodyX(), 5);
    EXPECT_EQ(Take(), (Calls{"Step()@walk:0.3"}));

    character.SetActive(false);  // an inactive object is the same as a disabled animator
    harness.StepBy(0.25);
    EXPECT_DOUBLE_EQ(Seconds(animator), 0.5);
    character.SetActive(true);
    harness.StepBy(0.25);
    EXPECT_DOUBLE_EQ(Seconds(animator), 0.75);
}

TEST_F(AnimatorTest, EventsFireOnceEachWhenPlaybackReachesThem) {
    struct Case {
        const char* what;
        bool loop;
        // Frame lengths in seconds, run one after the other.
        std::vector<double> steps;
        Calls expected;
    };
    // In the looping case the steps end at 0.5 and 2. At a wrap the end event comes before the
    // start event and both report the same time, since time in the state keeps counting: the
    // second round's 0.25 is written as 1.25. The last frame stops exactly on a wrap and still
    // fires both of its events.
    const std::vector<Case> cases = {
        {"one step crosses several, start and end included",
         false,
         {1.5},
         {"At(0)@s:0", "At(0.25)@s:0.25", "At(0.5)@s:0.5", "At(1)@s:1"}},
        {"small steps land exactly on each",
         false,
         {0.25, 0.25, 0.25, 0.25, 0.25},
         {"At(0)@s:0", "At(0.25)@s:0.25", "At(0.5)@s:0.5", "At(1)@s:1"}},
        {"an ended clip fires no more",
         false,
         {1, 1, 1},
         {"At(0)@s:0", "At(0.25)@s:0.25", "At(0.5)@s:0.5", "At(1)@s:1"}},
        {"a loop fires every round, both ends at the wrap",
         true,
         {0.5, 1.5},
         {"At(0)@s:0", "At(0.25)@s:0.25", "At(0.5)@s:0.5", "At(1)@s:1", "At(0)@s:1", "At(0.25)@s:1.25",
          "At(0.5)@s:1.5", "At(1)@s:2", "At(0)@s:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto controller = std::make_shared<AnimatorController>();
        // The events are added out of order, and each carries its clip time as parameter, so a
        // line shows the planned time beside the time reached.
        controller->AddState(
            "s", Slide("s", 1, c.loop,
                       {{1, "At", "1"}, {0.25f, "At", "0.25"}, {0, "At", "0"}, {0.5f, "At", "0.5"}}));
        // The box has no "Body" child, so the clip's only track is skipped and just the events are
        // tested.
        Animator& animator = GameObject::Create("Box").AddComponent<Animator>(controller);
        // Added after the animator has started its state, yet it still gets the event at 0,
        // because that fires in the first evaluated frame.
        EventJournal& boxJournal = animator.gameObject().AddComponent<EventJournal>(journal);
        (void)boxJournal;
        for (double step : c.steps) harness.StepBy(step);
        EXPECT_EQ(Take(), c.expected);
        Destroy(animator.gameObject());
        // A frame of no length lets the destroyed box go before the next case, without adding game
        // time.
        harness.StepBy(0);
    }
}

TEST_F(AnimatorTest, EventMomentsHoldOnUnevenFrameTimes) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("s", Slide("s", 1, true, {{0.5f, "Half", ""}}));
    Make(controller);
    // Thirty sixtieths added in floating point can miss 0.5 by a rounding error. The event must
    // still come on frame 30, neither one frame early nor one late.
    for (int frame = 1; frame <= 29; ++frame) harness.StepBy(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    harness.StepBy(1.0 / 60);  // frame 30 lands on 0.5 s
    EXPECT_EQ(Take().size(), 1u);
    for (int frame = 1; frame <= 49; ++frame) harness.StepBy(0.02);
    EXPECT_TRUE(Take().empty());
    harness.StepBy(0.02);  // the next round's half: 0.5 + 50 × 0.02
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(AnimatorTest, ReceiverThatFreezesTheAnimatorStopsItAtTheEventsMoment) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("fail",
                         Slide("fail", 1, false,
                               {{0.5f, "SetZeroSpeed", ""}, {0.5f, "SameMoment", ""}, {0.75f, "Later", ""}}));
    Animator& animator = Make(controller);
    // Changes the speed from inside the event call, in the middle of the animator's own
    // evaluation.
    receiver.onEvent = [&](std::string_view name) {
        if (name == "SetZeroSpeed") animator.SetSpeed(0);
    };
    // The frame would reach 1 s, but playback stops at 0.5. "SameMoment" is still delivered
    // because it shares that time, while "Later" is not.
    harness.StepBy(1);
    EXPECT_EQ(Take(), (Calls{"SetZeroSpeed()@fail:0.5", "SameMoment()@fail:0.5"}));
    EXPECT_FLOAT_EQ(BodyX(), 5);
    // Standing still on an event's time does not fire it again.
    harness.StepBy(1);
    EXPECT_DOUBLE_EQ(Seconds(animator), 0.5);
    EXPECT_TRUE(Take().empty());

    // Playback goes on from the frozen moment: 0.5 + 0.25 lands on "Later".
    animator.SetSpeed(1);
    harness.StepBy(0.25);
    EXPECT_EQ(Take(), (Calls{"Later()@fail:0.75"}));
}

TEST_F(AnimatorTest, ReceiverThatSlowsTheAnimatorSlowsTheRestOfTheFrame) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("s", Slide("s", 2, false, {{0.5f, "Slow", ""}}));
    Animator& animator = Make(controller);
    // At full speed the frame would end at 1.5 s with x 15, so the 10 below shows that the new
    // speed took hold within the frame.
    receiver.onEvent = [&](std::string_view) { animator.SetSpeed(0.5f); };
    harness.StepBy(1.5);  // 0.5 s at speed 1, then 1 s at speed 0.5
    EXPECT_DOUBLE_EQ(Seconds(animator), 1);
    EXPECT_FLOAT_EQ(BodyX(), 10);
}

TEST_F(AnimatorTest, PlayFromAReceiverStartsTheNewStateInTheNextFrame) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("a", Slide("a", 1, false, {{0.5f, "Switch", ""}, {0.6f, "Missed", ""}}))
        .AddState("b", Slide("b", 1, false, {{0, "Begin", ""}}));
    Animator& animator = Make(controller);
    receiver.onEvent = [&](std::string_view name) {
        if (name == "Switch") animator.Play("b");
    };
    // "Switch" leaves 0.3 s of the frame unused. They are dropped rather than given to b, and
    // "Missed" at 0.6 never fires because a has been left.
    harness.StepBy(0.8);
    EXPECT_EQ(Take(), (Calls{"Switch()@a:0.5"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("b"));
    EXPECT_DOUBLE_EQ(Seconds(animator), 0);
    EXPECT_FLOAT_EQ(BodyX(), 5);  // the pose of a at its event
    // The event at 0 of b fires in its first evaluated frame, not inside Play.
    harness.StepBy(0.25);
    EXPECT_EQ(Take(), (Calls{"Begin()@b:0"}));
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
}

TEST_F(AnimatorTest, EndedStateGoesOnToItsNextStateWithTheTimeLeftOver) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip jump("jump", 1);
    // An empty path means the animator's own object, here the character.
    jump.AnimateLocalScale("", {{0, {1, 1, 1}}, {1, {2, 2, 1}}});
    jump.AnimateLocalPosition("Body", {{0, {0, 0}}, {1, {3, 0}}});
    jump.AddEvent({1, "Landed", ""});
    // "walk" is added first and would be the default, so "jump" has to be chosen.
    controller->AddState("walk", Slide("walk", 1, true, {{0, "Step", ""}}))
        .AddState("jump", std::make_shared<const AnimationClip>(std::move(jump)), 2, "walk")
        .SetDefaultState("jump");
    Animator& animator = Make(controller);
    harness.StepBy(0.75);  // jump takes 0.5 s at speed 2, then walk plays 0.25 s
    // The end event is delivered while jump is still the current state, at its full 1 s of clip
    // time; only then does walk begin and fire its own event at 0.
    EXPECT_EQ(Take(), (Calls{"Landed()@jump:1", "Step()@walk:0"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("walk"));
    EXPECT_DOUBLE_EQ(Seconds(animator), 0.25);
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
    EXPECT_EQ(character.transform().localScale(), (Vector3{2, 2, 1}));  // jump's last pose stays

    animator.Play("jump");
    harness.StepBy(0.5);  // ends exactly at the frame: already walking, not yet advanced
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("walk"));
    // With no time left over, walk's event at 0 waits for the next frame. This differs from a
    // loop's wrap, where the start event fires at the same moment as the end event.
    EXPECT_EQ(Take(), (Calls{"Landed()@jump:1"}));
    harness.StepBy(0.1);
    EXPECT_EQ(Take(), (Calls{"Step()@walk:0"}));
}

TEST_F(AnimatorTest, TracksSwitchObjectsAndSetAnyPropertyThroughTheirSetter) {
    GameObject& spark = character.CreateChild("Body/Spark");
    (void)spark;
    GameObject& glow = body.CreateChild("Glow");
    Color tint;
    AnimationClip blink("blink", 1, true);
    // The three tracks share one clock. At 0.25 the rotation is a quarter of 90, which is 22.5,
    // the colour's alpha is 0.25, and the active track still holds its first key.
    blink.AnimateActive("Body/Glow", {{0, false}, {0.5f, true}})
        .AnimateLocalRotation("Body", {{0, 0}, {1, 90}})
        .AnimateProperty<Color>("Body/Glow", {{0, Color::Clear()}, {1, Color::White()}},
                                [&tint](GameObject&, Color colour) { tint = colour; });
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("blink", std::make_shared<const AnimationClip>(std::move(blink)));
    Make(controller);
    harness.StepBy(0.25);
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_FLOAT_EQ(body.transform().localRotation(), 22.5f);
    // Glow was switched off in this same frame, yet its colour setter was called: an inactive
    // target is still animated.
    EXPECT_FLOAT_EQ(tint.a, 0.25f);
    // At 0.75 the key at 0.5 has passed, so the track finds Glow and turns it on although it was
    // inactive.
    harness.StepBy(0.5);
    EXPECT_TRUE(glow.activeSelf());
    EXPECT_FLOAT_EQ(tint.a, 0.75f);
    harness.StepBy(0.5);  // the loop wraps
    EXPECT_FALSE(glow.activeSelf());
    EXPECT_FLOAT_EQ(tint.a, 0.25f);
}

TEST_F(AnimatorTest, MissingOrDestroyedTargetsAreSkipped) {
    AnimationClip clip("s", 1);
    clip.AnimateLocalPosition("Nowhere", {{0, {}}, {1, {1, 1}}});
    clip.AnimateLocalPosition("Body", {{0, {}}, {1, {10, 0}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("s", std::make_shared<const AnimationClip>(std::move(clip)));
    // The capture opens before Make, because paths are looked up when the default state starts.
    LogCapture log;
    Animator& animator = Make(controller);
    harness.StepBy(0.25);
    EXPECT_TRUE(log.Contains("animates 'Nowhere', which is not below", LogLevel::Warning));
    EXPECT_FLOAT_EQ(BodyX(), 2.5f);
    // From here neither track has a target, but the clock must run on through both frames to 0.75
    // without an exception.
    Destroy(body);
    harness.StepBy(0.25);
    harness.StepBy(0.25);
    EXPECT_DOUBLE_EQ(Seconds(animator), 0.75);
    EXPECT_FALSE(log.Contains("Exception"));

    // Now the path exists, but the running state keeps the targets it found at its start.
    GameObject& late = character.CreateChild("Nowhere");
    harness.StepBy(0.1);
    EXPECT_EQ(late.transform().localPosition(), Vector3{});  // bound when the state started
    // Rebind looks the paths up again without restarting the clip: 0.75 + 0.1 + 0.05 gives 0.9 s,
    // and this track moves 1 unit per second.
    animator.Rebind();
    harness.StepBy(0.05);
    EXPECT_FLOAT_EQ(late.transform().localPosition().x, 0.9f);
}

// Adds a journal line in Update and LateUpdate, and can run a call in Update.
class FrameProbe : public Component {
public:
    // Keeps references to both the journal and the watched object, so the watched object has to
    // last as long as the probe runs frames.
    explicit FrameProbe(Calls& journal, const GameObject& watched) : m_journal(journal), m_watched(watched) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The call is taken out before it runs, so it happens in one frame only.
        if (onUpdate) std::exchange(onUpdate, {})();
    }
    void LateUpdate() override {
        // Shows the pose as LateUpdate sees it. std::to_string prints six decimals, hence 2.500000
        // in the expected lines.
        m_journal.push_back("late x=" + std::to_string(m_watched.transform().localPosition().x));
    }

private:
    Calls& m_journal;
    const GameObject& m_watched;
};

TEST_F(AnimatorTest, EvaluatesAfterUpdateAndBeforeLateUpdate) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", Slide("idle", 1, false)).AddState("walk", Slide("walk", 1, false));
    Animator& animator = Make(controller);
    harness.StepBy(0.5);
    FrameProbe& probe = GameObject::Create("Probe").AddComponent<FrameProbe>(journal, body);
    harness.StepBy(0);
    // Drops the line from the probe's first frame, so that only the frame under test is left.
    Take();
    probe.onUpdate = [&] { animator.Play("walk"); };
    // The number gives the order away. Walk at 0.25 s gives 2.5; evaluated before Update, idle at
    // 0.75 s would give 7.5, and evaluated after LateUpdate the line would still show idle's 5.
    harness.StepBy(0.25);
    EXPECT_EQ(Take(), (Calls{"late x=2.500000"}));
}

TEST_F(AnimatorTest, AnimatorMadeInUpdateAdvancesInThatSameFrame) {
    // The first animator of the engine also brings the system that evaluates animators.
    harness.StepBy(0.5);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("walk", Slide("walk", 1, false));
    FrameProbe& probe = GameObject::Create("Probe").AddComponent<FrameProbe>(journal, body);
    harness.StepBy(0);
    Take();
    Animator* made = nullptr;
    // Creates the animator while the frame is already running its updates; the whole 0.25 s of
    // that frame must still count for it.
    probe.onUpdate = [&] { made = &character.AddComponent<Animator>(controller); };
    harness.StepBy(0.25);
    // Stops the test here if the probe's call never ran, since the next line reads through the
    // pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(Seconds(*made), 0.25);
    EXPECT_EQ(Take(), (Calls{"late x=2.500000"}));
}

TEST_F(AnimatorTest, EveryEnabledReceiverOnTheObjectGetsTheEvent) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("s", Slide("s", 1, false, {{0.5f, "Ping", "payload"}}));
    EventJournal& second = character.AddComponent<EventJournal>(journal, "second:");
    EventJournal& off = character.AddComponent<EventJournal>(journal, "off:");
    off.SetEnabled(false);
    body.AddComponent<EventJournal>(journal, "child:");  // other objects never hear it
    // The first receiver throws after writing its line. The exception is logged and the second
    // receiver still gets the event.
    receiver.onEvent = [](std::string_view) { throw EngineError("receiver broke"); };
    Make(controller);
    LogCapture log;
    harness.StepBy(0.5);
    EXPECT_EQ(Take(), (Calls{"Ping(payload)@s:0.5", "second:Ping(payload)@s:0.5"}));
    EXPECT_TRUE(log.Contains("receiver broke", LogLevel::Error));
    (void)second;
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("s", Slide("s", 1, false, {{0.5f, "Lonely", ""}}));
    // A separate object is needed, as the fixture's character already carries a receiver.
    Animator& animator = GameObject::Create("Alone").AddComponent<Animator>(controller);
    LogCapture log;
    harness.StepBy(1);
    EXPECT_TRUE(log.Contains("animation event 'Lonely' of clip 's' has no receiver", LogLevel::Warning));
    // An event nobody hears does not hold up playback.
    EXPECT_DOUBLE_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1);
}

TEST_F(AnimatorTest, InstancesSharingAControllerPlayOnTheirOwn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("idle", Slide("idle", 1, true)).AddState("walk", Slide("walk", 1, false));
    Animator& first = Make(controller);
    GameObject& other = GameObject::Create("Other");
    GameObject& otherBody = other.CreateChild("Body");
    Animator& second = other.AddComponent<Animator>(controller);
    harness.StepBy(0.25);
    // The controller only describes the states; current state and time belong to each animator.
    // First loops on to 0.75 s and x 7.5, while second starts walk anew and reaches x 5.
    second.Play("walk");
    harness.StepBy(0.5);
    EXPECT_TRUE(first.GetCurrentAnimatorStateInfo().IsName("idle"));
    EXPECT_FLOAT_EQ(BodyX(), 7.5f);
    EXPECT_FLOAT_EQ(otherBody.transform().localPosition().x, 5);
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheSystemEvenWhenDestroyedByItsOwnEvent) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("effect", Slide("effect", 0.5f, false, {{0.5f, "OnAnimationEvent", "finish"}}));
    Animator& animator = Make(controller);
    // Destroys the object while the system is still evaluating its animator, so the system's list
    // must cope with losing an entry in the middle of a pass.
    receiver.onEvent = [&](std::string_view) { Destroy(character); };
    EXPECT_EQ(harness.engine().Service<AnimatorSystem>().count(), 1u);
    harness.StepBy(1);
    EXPECT_EQ(Take(), (Calls{"OnAnimationEvent(finish)@effect:0.5"}));
    EXPECT_EQ(harness.engine().Service<AnimatorSystem>().count(), 0u);
    (void)animator;
}

TEST_F(AnimatorTest, BadControllerIsRefusedAndTheOldOneKeepsPlaying) {
    auto good = std::make_shared<AnimatorController>();
    good->AddState("idle", Slide("idle", 1, true));
    auto bad = std::make_shared<AnimatorController>();
    // AddState accepts the unknown next state, so the mistake comes out only when the controller
    // is handed to an animator.
    bad->AddState("a", Slide("a", 1, false), 1, "nowhere");
    Animator& animator = Make(good);
    // The check comes before anything is replaced, so idle stays current after the throw.
    EXPECT_THROW(animator.SetController(bad), EngineError);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("idle"));
    // Null is allowed and ends playback: no state is left, and the following frame writes no pose.
    animator.SetController(nullptr);
    harness.StepBy(0.5);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "");
    EXPECT_FLOAT_EQ(BodyX(), 0);
}

}  // namespace
}  // namespace engine
