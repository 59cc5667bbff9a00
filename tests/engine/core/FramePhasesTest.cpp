/*
 * Pins down the order of one engine frame by letting hooks and a probe component write their names
 * into a shared journal, which is then compared as a whole. A hook stays registered as long as its
 * FrameHook handle lives, so the tests keep, move, reset or destroy handles and look at who still
 * writes. The harder cases change the set of hooks while a phase is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;
using Phase = Engine::Phase;

// Notes the lifecycle calls that the frame makes between its hook phases.
class FrameProbe : public Component {
public:
    // Keeps a reference, so the journal must outlive the component.
    explicit FrameProbe(Calls& journal) : m_journal(journal) {}

protected:
    void Start() override { m_journal.push_back("Start"); }
    void FixedUpdate() override { m_journal.push_back("FixedUpdate"); }
    void Update() override { m_journal.push_back("Update"); }
    void LateUpdate() override { m_journal.push_back("LateUpdate"); }

private:
    Calls& m_journal;
};

class FramePhasesTest : public ::testing::Test {
protected:
    // The caller has to keep the returned handle; dropping it takes the hook out again. The name
    // is copied into the hook, since the parameter is gone by the time the hook runs.
    FrameHook Note(Phase phase, std::string name) {
        return harness.engine().AddHook(phase, [this, name] { journal.push_back(name); });
    }
    // Empties the journal as it reads it, so each check sees only the frames since the last one.
    Calls Take() { return std::exchange(journal, {}); }

    // Declared before the harness and so destroyed after it, which keeps the journal valid for
    // hooks and probes until the engine has gone.
    Calls journal;
    // One frame is exactly one fixed step.
    testing::Harness harness{{}, 0.02};
};

TEST_F(FramePhasesTest, PhasesRunInTheDeclaredOrderWhateverOrderTheirHooksWereAddedIn) {
    GameObject::Create("probe").AddComponent<FrameProbe>(journal);
    const std::pair<Phase, const char*> phases[] = {
        {Phase::Render, "Render"},
        {Phase::Layout, "Layout"},
        {Phase::Animation, "Animation"},
        {Phase::FixedStep, "FixedStep"},
        {Phase::UiEvents, "UiEvents"},
        {Phase::Input, "Input"},
        {Phase::WindowEvents, "WindowEvents"},
        {Phase::Audio, "Audio"},
    };
    // Holds the handles until the end of the test; without it each hook would be gone before the
    // first frame.
    std::vector<FrameHook> hooks;
    for (const auto& [phase, name] : phases) hooks.push_back(Note(phase, name));

    harness.Step();
    EXPECT_EQ(Take(), (Calls{"Audio", "WindowEvents", "Input", "UiEvents", "Start", "FixedUpdate",
                             "FixedStep", "Update", "Animation", "LateUpdate", "Layout", "Render"}));
    // 0.045 s holds two steps of 0.02 s, and the 0.005 s left over runs none. Start is missing
    // from the second list because it runs once.
    harness.StepBy(0.045);  // two fixed steps: the fixed-step phase runs in each
    EXPECT_EQ(Take(),
              (Calls{"Audio", "WindowEvents", "Input", "UiEvents", "FixedUpdate", "FixedStep", "FixedUpdate",
                     "FixedStep", "Update", "Animation", "LateUpdate", "Layout", "Render"}));
}

TEST_F(FramePhasesTest, WithinAPhaseHooksRunInTheOrderAddedAndOneAddedDuringThePassRunsInIt) {
    std::optional<FrameHook> late;
    FrameHook first = harness.engine().AddHook(Phase::Input, [&] {
        journal.push_back("first");
        // Adds the hook on the first call only. It joins the end of the running pass, behind the
        // second hook, which was registered before it.
        if (!late) late = Note(Phase::Input, "added during the pass");
    });
    FrameHook second = Note(Phase::Input, "second");
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"first", "second", "added during the pass"}));
}

TEST_F(FramePhasesTest, ADestroyedHandleTakesItsHookOut) {
    FrameHook kept = Note(Phase::Render, "kept");
    FrameHook reset = Note(Phase::Render, "reset");
    std::optional<FrameHook> destroyed = Note(Phase::Render, "destroyed");
    FrameHook movedFrom = Note(Phase::Render, "moved");
    // Moving passes the registration on and keeps its place in the order, leaving the old handle
    // empty.
    FrameHook movedTo = std::move(movedFrom);
    FrameHook replaced = Note(Phase::Render, "replaced");
    // Assigning over a live handle first takes out the hook it held, so only the replacement is
    // called.
    replaced = Note(Phase::Render, "replacement");
    reset.Reset();
    destroyed.reset();
    EXPECT_FALSE(movedFrom);
    EXPECT_FALSE(reset);
    EXPECT_TRUE(movedTo);

    harness.Step();
    EXPECT_EQ(Take(), (Calls{"kept", "moved", "replacement"}));
}

TEST_F(FramePhasesTest, AHookDestroyedWhileItsPhaseRunsIsNotCalledAgain) {
    // The handles live on the heap so that ASan sees any call into a hook that is gone.
    auto itself = std::make_unique<std::optional<FrameHook>>();
    auto later = std::make_unique<std::optional<FrameHook>>();
    auto earlier = std::make_unique<std::optional<FrameHook>>();
    *earlier = Note(Phase::Layout, "earlier");
    *itself = harness.engine().AddHook(Phase::Layout, [&] {
        journal.push_back("itself");
        itself->reset();  // its own handle: the running work must survive to the end of the call
        later->reset();
        earlier->reset();
        journal.push_back("itself, after the resets");
    });
    *later = Note(Phase::Layout, "later");
    // Shows that the pass carries on past the entries removed in the middle of it.
    FrameHook last = Note(Phase::Layout, "last");

    harness.Step();
    // The earlier hook had already run when it was removed, so it is listed once; the later one is
    // removed before its turn and never runs.
    EXPECT_EQ(Take(), (Calls{"earlier", "itself", "itself, after the resets", "last"}));
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"last"}));
}

TEST(FrameHookTest, AHandleThatOutlivesItsEngineDoesNothing) {
    FrameHook hook;
    {
        testing::Harness harness;
        // The handle is declared outside this block, so the engine is destroyed first. The handle
        // must then read as empty, and resetting it must not reach for the engine.
        hook = harness.engine().AddHook(Phase::Render, [] {});
        EXPECT_TRUE(hook);
    }
    EXPECT_FALSE(hook);
    hook.Reset();
}

}  // namespace
}  // namespace engine
