/*
 * Checks how scenes are registered, loaded and switched, and how templates and preloaded pictures
 * behave. A scene is a builder function with optional worker requests that its load waits for, and
 * optional work ahead that it does not wait for. Loads are only requested by the calls here; the
 * switch itself happens inside a later Step. Worker threads run in real time, apart from the
 * simulated frames, so tests that watch them use a Gate or a condition variable and a bounded
 * wait. Marker counts objects waking and dying across scenes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// The counters are static so that they can be read after the components are gone; SetUp clears
// them because they outlive a single test.
class Marker : public Component {
public:
    static inline int awakened = 0;
    static inline int destroyed = 0;

protected:
    void Awake() override { ++awakened; }
    void OnDestroy() override { ++destroyed; }
};

// A resource request that blocks its worker until the test opens the gate, so the
// held-back progress can be observed exactly.
class Gate {
public:
    // The gate never closes again, so a worker arriving later passes straight through. notify_all
    // is needed because several requests may be waiting.
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    void Pass() {
        std::unique_lock lock(m_mutex);
        // Checking the flag covers both a wakeup without cause and an Open that came before the
        // wait.
        m_changed.wait(lock, [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class SceneTest : public ::testing::Test {
protected:
    // Gives the tests two scenes with fixed build indices, Logo at 0 and Game-Init at 1, each with
    // one Marker. Nothing is loaded yet, so a test begins in a scene with an empty name.
    void SetUp() override {
        Marker::awakened = Marker::destroyed = 0;
        scenes().Register(
            {"Logo", [](Scene& scene) { scene.CreateRoot("LogoCanvas").AddComponent<Marker>(); }}, 0);
        scenes().Register({"Game-Init",
                           [](Scene& scene) {
                               GameObject& canvas = scene.CreateRoot("Canvas");
                               canvas.CreateChild("StartPanel").AddComponent<Marker>();
                           }},
                          1);
    }
    SceneManager& scenes() { return harness.engine().scenes(); }

    testing::Harness harness;
};

TEST_F(SceneTest, LoadByIndexSwitchesAtTheEndOfTheFrameAndDestroysTheOldScene) {
    scenes().LoadScene(0);
    // The request alone changes nothing; the old scene stays active until the Step.
    EXPECT_EQ(scenes().GetActiveScene().name(), "");
    harness.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "Logo");
    EXPECT_EQ(Marker::awakened, 1);
    Ref<GameObject> logo(harness.Require("LogoCanvas"));

    scenes().LoadScene("Game-Init");
    harness.Step();
    EXPECT_FALSE(logo);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
    // A nested object can be found by its path, with or without a leading slash, and by its bare
    // name.
    EXPECT_NE(GameObject::Find("Canvas/StartPanel"), nullptr);
    EXPECT_NE(GameObject::Find("/Canvas/StartPanel"), nullptr);
    EXPECT_NE(GameObject::Find("StartPanel"), nullptr);
}

// Start fills in what the scene shows (names, scores, pictures): the frame that loads a scene
// must not draw it before then, not even once.
TEST_F(SceneTest, ASwitchedInSceneStartsBeforeItIsFirstDrawn) {
    class Label : public Component {
    public:
        bool filled = false;

    protected:
        void Start() override { filled = true; }
    };
    scenes().Register({"Game-Lobby", [](Scene& scene) { scene.CreateRoot("TopBar").AddComponent<Label>(); }});
    std::vector<std::string> drawn;
    // Samples what a renderer would see in each frame and adds nothing while no TopBar exists.
    FrameHook render = harness.engine().AddHook(Engine::Phase::Render, [&] {
        if (GameObject* bar = GameObject::Find("TopBar"))
            drawn.push_back(bar->GetComponent<Label>()->filled ? "filled" : "empty");
    });
    scenes().LoadScene("Game-Lobby");
    harness.Step();
    scenes().LoadSceneAsync("Game-Init");
    scenes().LoadSceneAsync("Game-Lobby");
    harness.Step(3);
    // One entry comes from the first Step. Of the next three frames, one shows Game-Init, which
    // has no TopBar, and two show the new lobby. An "empty" would mean that a frame was drawn
    // before Start.
    EXPECT_EQ(drawn, (std::vector<std::string>{"filled", "filled", "filled"}));
}

TEST_F(SceneTest, UnknownScenesRaiseNamingThem) {
    try {
        // Bad names and indices are refused by the call itself, so no Step is needed to see the
        // error.
        scenes().LoadScene("DuiGaoGao");
        FAIL();
    } catch (const NotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("DuiGaoGao"), std::string::npos);
    }
    EXPECT_THROW(scenes().LoadSceneAsync(7), NotFoundError);
    // A name can be registered only once; Logo is taken since SetUp.
    EXPECT_THROW(scenes().Register({"Logo", [](Scene&) {}}), EngineError);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Gate gate;
    // Atomic because the two requests may run on different workers at once. Both requests refer to
    // these locals, so they must have finished before the test returns; the final count of 2
    // confirms it.
    std::atomic<int> decoded = 0;
    scenes().Register({"Game-Lobby",
                       [](Scene& scene) { scene.CreateRoot("Lobby"); },
                       {[&](Resources&) {
                            gate.Pass();
                            ++decoded;
                        },
                        [&](Resources&) {
                            gate.Pass();
                            ++decoded;
                        }}});
    auto operation = scenes().LoadSceneAsync("Game-Lobby");
    operation->SetAllowSceneActivation(false);
    harness.Step(3);
    // Both requests stand at the gate, so progress is exactly 0 however many frames pass.
    EXPECT_EQ(operation->progress(), 0.0f);
    EXPECT_FALSE(operation->isDone());

    gate.Open();
    // The workers run in real time: wait for them, boundedly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No Step is made in this loop: progress follows the workers, not the frames.
    while (operation->progress() < 0.9f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_FLOAT_EQ(operation->progress(), 0.9f);
    // With all requests done, 0.9 is the ceiling while activation is withheld; further frames
    // neither raise it nor switch the scene.
    harness.Step(5);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(scenes().GetActiveScene().name(), "");

    // Permission does not switch at once either; the next Step does, and only then does progress
    // reach 1.
    operation->SetAllowSceneActivation(true);
    harness.Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Game-Lobby");
    EXPECT_EQ(decoded.load(), 2);
}

TEST_F(SceneTest, PrefetchStartsTheWorkAheadOnWorkersWithoutLoadingTheScene) {
    std::mutex mutex;
    std::condition_variable done;
    int decoded = 0;
    const auto request = [&](Resources&) {
        std::lock_guard lock(mutex);
        ++decoded;
        done.notify_all();
    };
    // The empty third list holds the requests a load would wait for; the fourth is the work ahead,
    // which is what Prefetch starts.
    scenes().Register(
        {"Game-Lobby", [](Scene& scene) { scene.CreateRoot("Lobby"); }, {}, {request, request}});
    scenes().Prefetch("Game-Lobby");
    // Unlike LoadScene, prefetching an unknown name is no error.
    scenes().Prefetch("No-Such-Scene");
    std::unique_lock lock(mutex);
    // The predicate also covers the case that both requests ended before the wait began.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(5), [&] { return decoded == 2; }));
    lock.unlock();
    harness.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "") << "prefetching loads no scene";
}

TEST_F(SceneTest, ALoadCountsItsWorkAheadAsItFinishesWithoutWaitingForIt) {
    Gate gate;
    const auto held = [&](Resources&) { gate.Pass(); };
    // One piece of work ahead ends at once and the other waits at the gate, so the load's share
    // stands at 1 of 2, or 0.5, until the gate opens.
    scenes().Register(
        {"Game-Lobby", [](Scene& scene) { scene.CreateRoot("Lobby"); }, {}, {[](Resources&) {}, held}});
    scenes().Prefetch("Game-Lobby");  // its work is not the load's
    auto operation = scenes().LoadSceneAsync("Game-Lobby");
    operation->SetAllowSceneActivation(false);
    // One deadline serves both loops below, so together they wait five seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (operation->aheadProgress() < 0.5f && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FLOAT_EQ(operation->aheadProgress(), 0.5f);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f) << "the switch never waits for work ahead";
    gate.Open();
    while (operation->aheadProgress() < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_FLOAT_EQ(operation->aheadProgress(), 1.0f);
    operation->SetAllowSceneActivation(true);
    harness.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "Game-Lobby");
    EXPECT_FLOAT_EQ(scenes().LoadSceneAsync(1)->aheadProgress(), 1.0f) << "a scene without work ahead";
}

TEST_F(SceneTest, AHeldLoadThatNobodyHoldsAnyMoreIsDroppedAndLetsLaterSwitchesThrough) {
    // The returned operation is dropped at the end of this statement, so nobody could ever allow
    // it to activate. It must not block the load queued after it.
    scenes().LoadSceneAsync(0)->SetAllowSceneActivation(false);
    auto kept = scenes().LoadSceneAsync(1);
    harness.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "Game-Init");
    EXPECT_TRUE(kept->isDone());

    kept = scenes().LoadSceneAsync(0);
    kept->SetAllowSceneActivation(false);
    // Queued behind the held load, it has to wait its turn although nothing holds it back itself.
    scenes().LoadScene(1);
    harness.Step(3);
    EXPECT_EQ(scenes().GetActiveScene().name(), "Game-Init") << "a held load still in hand keeps its place";
    EXPECT_FALSE(kept->isDone());
    kept->SetAllowSceneActivation(true);
    // One switch per frame: first the released load brings Logo, then the waiting LoadScene brings
    // Game-Init back.
    harness.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "Logo");
    harness.Step();
    EXPECT_EQ(scenes().GetActiveScene().name(), "Game-Init");
}

TEST(ResourcesPreloadTest, APreloadedPictureReachesThePicturePreparer) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "velkie-preload-test";
    std::filesystem::create_directories(root / "Texture2D");
    std::ofstream(root / "Texture2D/Dot.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='2'><rect width='4' height='2'/></svg>";
    // Needs its own harness, because the fixture's one is made without this resource root.
    testing::Harness local({root});
    std::shared_ptr<const PictureData> prepared;
    local.engine().resources().SetPicturePreparer(
        [&](const std::shared_ptr<const PictureData>& picture) { prepared = picture; });
    // PreloadPicture only makes the request; calling it here runs it on the test's own thread, so
    // the result can be checked without waiting.
    Resources::PreloadPicture("Texture2D/Dot")(local.engine().resources());
    ASSERT_NE(prepared, nullptr);
    // The preparer gets the very object that the cache hands out later, not a second copy.
    EXPECT_EQ(prepared, local.engine().resources().Load<PictureData>("Texture2D/Dot"));
    EXPECT_EQ(prepared->width, 4);

    prepared.reset();
    // Clearing the preparer must leave the request usable. The reset above makes sure that an old
    // result cannot pass for a new one.
    local.engine().resources().SetPicturePreparer(nullptr);
    Resources::PreloadPicture("Texture2D/Dot")(local.engine().resources());
    EXPECT_EQ(prepared, nullptr) << "without a preparer the picture is only loaded";
    std::filesystem::remove_all(root);
}

TEST_F(SceneTest, TemplatesBuildFreshTreesAndWakeThemBeforeReturning) {
    Resources& resources = harness.engine().resources();
    resources.RegisterTemplate("GameObject/Popup/Popup_Message", [](GameObject& root) {
        root.CreateChild("Title");
        root.AddComponent<Marker>();
    });
    GameObject& parent = GameObject::Create("MainCanvas");
    GameObject& first = resources.Instantiate("GameObject/Popup/Popup_Message", &parent.transform());
    // Already awake without a Step. The root takes its name from the last part of the template
    // path.
    EXPECT_EQ(Marker::awakened, 1);
    EXPECT_EQ(first.name(), "Popup_Message");
    EXPECT_EQ(first.parent(), &parent);
    // The rename touches only the first copy: the builder runs again for the second, which must
    // still have its Title.
    first.FindDescendant("Title")->SetName("changed");
    GameObject& second = resources.Instantiate("GameObject/Popup/Popup_Message");
    EXPECT_NE(second.FindDescendant("Title"), nullptr);
    EXPECT_EQ(second.parent(), nullptr);

    struct Rect : Transform {};
    // The third argument supplies the transform, letting a template use a derived type; the cast
    // below succeeds only if that object was used.
    resources.RegisterTemplate(
        "GameObject/UI/Panel", [](GameObject&) {}, [] { return std::make_unique<Rect>(); });
    EXPECT_NE(dynamic_cast<Rect*>(&resources.Instantiate("GameObject/UI/Panel").transform()), nullptr);

    try {
        resources.Instantiate("GameObject/Popup/Missing");
        FAIL();
    } catch (const NotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("GameObject/Popup/Missing"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
