/*
 * Builds clips and controllers on their own, with no engine running, and checks which inputs they
 * accept. A clip sorts its events by time and throws EngineError for a length, key or event that
 * could never be played. A controller numbers its states in the order they are added and refuses a
 * bad state at once. Links to a next state wait for Validate, because a state may name one that is
 * added after it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

TEST(AnimationClipTest, KeepsEventsInTimeOrderAndSameTimeEventsInTheOrderAdded) {
    AnimationClip clip("wave", 1);
    // The two events at 0.75 share a moment and must come out as c, d, so sorting may not swap
    // equal times.
    clip.AddEvent({0.75f, "c", ""})
        .AddEvent({0.25f, "a", ""})
        .AddEvent({0.75f, "d", ""})
        .AddEvent({0, "start", ""});
    std::vector<std::string> names;
    for (const AnimationEvent& event : clip.events()) names.push_back(event.functionName);
    EXPECT_EQ(names, (std::vector<std::string>{"start", "a", "c", "d"}));
}

TEST(AnimationClipTest, RejectsWhatCanNeverPlay) {
    EXPECT_THROW(AnimationClip("", 1), EngineError);
    EXPECT_THROW(AnimationClip("still", 0), EngineError);
    EXPECT_THROW(AnimationClip("back", -1), EngineError);
    EXPECT_THROW(AnimationClip("forever", std::numeric_limits<float>::infinity()), EngineError);

    AnimationClip clip("short", 1);
    // The second key at 1.5 s lies past the clip's length of 1 s.
    EXPECT_THROW(clip.AnimateLocalPosition("Body", {{0, {}}, {1.5f, {1, 0}}}), EngineError);
    EXPECT_THROW(clip.AddEvent({1.01f, "late", ""}), EngineError);
    EXPECT_THROW(clip.AddEvent({-0.01f, "early", ""}), EngineError);
    EXPECT_THROW(clip.AddEvent({0.5f, "", "nameless"}), EngineError);
    EXPECT_THROW(clip.AnimateProperty<float>("", AnimationCurve<float>::Constant(1), nullptr), EngineError);
    // The end itself counts as inside the clip: 1 is accepted where 1.01 was refused.
    EXPECT_NO_THROW(clip.AddEvent({1, "end", ""}));
    // The refused position and property calls left no half-added track behind.
    EXPECT_TRUE(clip.tracks().empty());
}

TEST(AnimatorControllerTest, FirstStateIsTheDefaultUnlessAnotherIsChosen) {
    auto clip = std::make_shared<const AnimationClip>("idle", 1, true);
    AnimatorController controller;
    // -1 stands for no state, both here and when FindState finds nothing.
    EXPECT_EQ(controller.defaultState(), -1);
    controller.AddState("idle", clip).AddState("walk", clip, 2);
    EXPECT_EQ(controller.defaultState(), 0);
    controller.SetDefaultState("walk");
    EXPECT_EQ(controller.defaultState(), 1);
    EXPECT_EQ(controller.FindState("walk"), 1);
    EXPECT_EQ(controller.FindState("run"), -1);
    EXPECT_THROW(controller.SetDefaultState("run"), EngineError);
}

TEST(AnimatorControllerTest, RejectsStatesThatCannotPlayOrNeverReachTheirNextState) {
    auto once = std::make_shared<const AnimationClip>("once", 1);
    auto loop = std::make_shared<const AnimationClip>("loop", 1, true);
    AnimatorController controller;
    controller.AddState("a", once);
    EXPECT_THROW(controller.AddState("a", once), EngineError);
    EXPECT_THROW(controller.AddState("", once), EngineError);
    EXPECT_THROW(controller.AddState("b", nullptr), EngineError);
    EXPECT_THROW(controller.AddState("b", once, -1), EngineError);

    AnimatorController unknownNext;
    unknownNext.AddState("a", once, 1, "missing");
    EXPECT_THROW(unknownNext.Validate(), EngineError);

    AnimatorController loopingWithNext;
    // A looping clip never ends, so "b" could not be reached; the link is the error, not the loop.
    loopingWithNext.AddState("a", loop, 1, "b").AddState("b", once);
    EXPECT_THROW(loopingWithNext.Validate(), EngineError);

    AnimatorController chain;
    // A ring of states is fine as long as each clip in it ends.
    chain.AddState("a", once, 1, "b").AddState("b", once, 1, "a");
    EXPECT_NO_THROW(chain.Validate());
}

}  // namespace
}  // namespace engine
