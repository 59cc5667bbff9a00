/*
 * Drives small object trees through simulated frames and checks which lifecycle calls arrive and
 * in what order. Recorder components append to one journal owned by the fixture; a test builds
 * objects, advances the harness, then drains the journal with Take and compares it with an exact
 * list. Hooks on a Recorder let a test act from inside a call, such as destroying another object
 * during Update. Take is also used to drop setup calls, so its place between steps decides which
 * calls an expectation covers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Writes every lifecycle call it gets into a shared journal as "name.Call".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = {})
        : m_journal(journal), m_label(std::move(label)) {}

    // Run by Note once the call is in the journal. Awake fires inside AddComponent when the object
    // is active, so onAwake must be set while the object is still outside the scene; the other
    // three can be set on the reference AddComponent returns.
    std::function<void()> onAwake, onStart, onUpdate, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnMessage(std::string_view message) override { Note(std::string(message)); }

private:
    // The entry is written before the hook runs, so calls caused by the hook follow it in the
    // journal, and a hook that throws still leaves its entry. Without a label the prefix is the
    // object's name at that moment; labels tell two recorders on one object apart.
    void Note(const std::string& call, const std::function<void()>& then = {}) {
        m_journal.push_back((m_label.empty() ? gameObject().name() : m_label) + "." + call);
        if (then) then();
    }
    std::vector<std::string>& m_journal;
    std::string m_label;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the harness: teardown still writes to it
    // The expected counts of FixedUpdate rest on this 0.02 step: a plain Step brings exactly one.
    testing::Harness harness{{}, 0.02};

    // Hands over the calls made since the last Take and leaves the journal empty for the next
    // check.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    using Calls = std::vector<std::string>;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdateThenFrameOrder) {
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Recorder>(journal);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));  // before AddComponent returns
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    harness.StepBy(0.05);  // two fixed steps fit, the remainder carries over
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    // 0.05 held two steps of 0.02 and left 0.01; this 0.01 completes a third. Without the carry
    // there would be no FixedUpdate here.
    harness.StepBy(0.01);
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveHierarchyIsQuietUntilActivated) {
    GameObject& root = GameObject::Create("root");
    root.SetActive(false);
    // The child is not switched off itself, only its parent is, and that is enough to hold back
    // even Awake.
    GameObject& child = root.CreateChild("child");
    child.AddComponent<Recorder>(journal);
    harness.Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    // Activation reaches the child at once: no Step lies between this call and the check.
    root.SetActive(true);
    EXPECT_EQ(Take(), (Calls{"child.Awake", "child.OnEnable"}));
    root.SetActive(false);
    EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
    root.SetActive(true);  // Awake only once
    EXPECT_EQ(Take(), (Calls{"child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
    GameObject& a = GameObject::Create("a");
    auto& recorder = a.AddComponent<Recorder>(journal);
    recorder.SetEnabled(false);
    // Drops the calls made by adding and disabling the component, so the frame that follows is
    // judged alone.
    Take();
    harness.Step();
    EXPECT_TRUE(Take().empty());
    // Start is still owed from when the component was added; it comes in the first enabled frame,
    // ahead of FixedUpdate.
    recorder.SetEnabled(true);
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    auto& ra = a.AddComponent<Recorder>(journal);
    auto& rb = b.AddComponent<Recorder>(journal);
    // Added last on purpose: the frame calls expected below go a, b, kid, the order of adding,
    // while destruction goes from a straight down to its child.
    a.CreateChild("kid").AddComponent<Recorder>(journal);
    harness.Step();
    Take();
    // Runs in b's Update, after a's and before kid's, so kid.Update in the list proves that a
    // doomed tree keeps running until the frame ends. The hook refers to a, so only one Step may
    // follow.
    rb.onUpdate = [&] { Destroy(a); };
    Ref<GameObject> handle(a);
    Ref<Recorder> component(ra);

    harness.Step();
    // a still got its LateUpdate in the frame it was destroyed in; the child died with it.
    EXPECT_EQ(Take(), (Calls{"a.FixedUpdate", "b.FixedUpdate", "kid.FixedUpdate", "a.Update", "b.Update",
                             "kid.Update", "a.LateUpdate", "b.LateUpdate", "kid.LateUpdate", "a.OnDisable",
                             "a.OnDestroy", "kid.OnDisable", "kid.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("a/kid"), nullptr);
}

TEST_F(LifecycleTest, DeadHandleThrowsNamingTheObject) {
    GameObject& root = GameObject::Create("Canvas");
    GameObject& button = root.CreateChild("Button");
    Ref<GameObject> handle(button);
    // A handle to a component dies with the object that carries it, here because the object's
    // parent is destroyed.
    Ref<Transform> transform(button.transform());
    EXPECT_EQ(&handle->transform(), &button.transform());
    Destroy(root);
    harness.Step();
    ASSERT_FALSE(handle);
    EXPECT_EQ(handle.TryGet(), nullptr);
    // The message must give the whole path from the root although the object is gone. An exception
    // of another type would escape this block and fail the test.
    try {
        handle->name();
        FAIL() << "a dead handle must throw";
    } catch (const DeadReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("Canvas/Button"), std::string::npos) << error.what();
    }
    EXPECT_THROW(transform->position(), DeadReferenceError);
    // A handle that was never set fails in the same way as one whose target died.
    EXPECT_THROW(Ref<GameObject>().Get(), DeadReferenceError);
}

TEST_F(LifecycleTest, DestroyComponentLeavesTheObject) {
    GameObject& a = GameObject::Create("a");
    auto& recorder = a.AddComponent<Recorder>(journal);
    // Asked for before the first frame, the removal still waits for its end, so Start and a full
    // round of updates come first.
    Destroy(recorder);
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                             "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
    // An object cannot lose its transform; the refusal comes from the call itself, not at the end
    // of the frame.
    EXPECT_THROW(Destroy(a.transform()), EngineError);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsTheGameClock) {
    GameObject& a = GameObject::Create("a");
    Ref<GameObject> handle(a);
    Destroy(a, 0.1f);
    // 0.08 of simulated time falls short of the 0.1 delay; the next 0.02 reaches it.
    harness.RunFor(0.08);
    EXPECT_TRUE(handle);
    harness.RunFor(0.02);
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyOthersInTheSamePass) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    b.AddComponent<Recorder>(journal);
    // b is marked only while a is being destroyed, yet it must be gone in the same Step and not
    // one frame later.
    a.AddComponent<Recorder>(journal).onDestroy = [&] { Destroy(b); };
    Destroy(a);
    harness.Step();
    const auto calls = Take();
    EXPECT_EQ(calls.back(), "b.OnDestroy");
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject& a = GameObject::Create("Broken");
    a.AddComponent<Recorder>(journal).onUpdate = [] { throw std::runtime_error("kaput"); };
    GameObject::Create("after").AddComponent<Recorder>(journal);
    harness.Step();
    EXPECT_TRUE(log.Contains("kaput", LogLevel::Error));
    // The log has to name the object as well as the exception text, so that the failing one can be
    // found.
    EXPECT_TRUE(log.Contains("Broken", LogLevel::Error));
    EXPECT_EQ(Take().back(), "after.LateUpdate");
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    GameObject& a = GameObject::Create("a");
    bool added = false;
    a.AddComponent<Recorder>(journal, "first").onUpdate = [&] {
        // exchange returns the old flag, so only the first Update adds a component. It wakes at
        // once inside first.Update but gets no LateUpdate in that frame; its Start opens the next
        // one, before any FixedUpdate.
        if (!std::exchange(added, true)) a.AddComponent<Recorder>(journal, "second");
    };
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"first.Awake", "first.OnEnable", "first.Start", "first.FixedUpdate",
                             "first.Update", "second.Awake", "second.OnEnable", "first.LateUpdate"}));
    harness.Step();
    EXPECT_EQ(Take(), (Calls{"second.Start", "first.FixedUpdate", "second.FixedUpdate", "first.Update",
                             "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(LifecycleTest, SetActiveFalseInAwakeSkipsOnEnable) {
    GameObject& a = GameObject::Create("a");
    // Built outside the scene, so that AddComponent does not wake it and the hook can be set in
    // time. AddChild then wakes it, and Find must already see it from inside Awake.
    auto owned = std::make_unique<GameObject>("late");
    owned->AddComponent<Recorder>(journal).onAwake = [&] { GameObject::Find("late")->SetActive(false); };
    a.AddChild(std::move(owned));
    EXPECT_EQ(Take(), (Calls{"late.Awake"}));
}

TEST_F(LifecycleTest, MessagesReachTheObjectAndItsActiveDescendants) {
    GameObject& level = GameObject::Create("Level");
    level.AddComponent<Recorder>(journal);
    level.CreateChild("Bee").AddComponent<Recorder>(journal);
    GameObject& hidden = level.CreateChild("Hidden");
    hidden.AddComponent<Recorder>(journal);
    // Hidden was awake before this, so its silence below comes from being inactive, not from never
    // having started.
    hidden.SetActive(false);
    Take();
    level.SendMessage("StartGame");
    EXPECT_EQ(Take(), (Calls{"Level.StartGame"}));
    level.BroadcastMessage("StartGame");
    EXPECT_EQ(Take(), (Calls{"Level.StartGame", "Bee.StartGame"}));
}

}  // namespace
}  // namespace engine
