/*
 * Ties coroutines and background tasks to the life of the component that owns them. The fixture
 * sets up a Ticker whose routines record the game time at each step they reach, and the tests move
 * time by stepping frames. They show that waits follow the game clock, that disabling or
 * destroying the owner ends its routines, and that work done on another thread resumes on the main
 * thread, or not at all if the owner has died meanwhile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/async/EngineTasks.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// A component whose routines note the game time at each step they reach.
class Ticker : public Component {
public:
    std::vector<double> marks;
    bool finished = false;

    // Runs up to the first wait as soon as it is started, so the first mark is made inside
    // StartCoroutine. The other two come when 1.5 s have passed and one frame after that.
    Routine Blink() {
        marks.push_back(Time::time());
        co_await Wait(1.5);
        marks.push_back(Time::time());
        co_await NextFrame();
        marks.push_back(Time::time());
        finished = true;
    }

    Task<void> FetchThenTouch(std::thread::id& resumedOn, std::shared_future<void> go,
                              std::shared_ptr<std::atomic<bool>> workDone) {
        // Named first: g++ 12 destroys a lambda temporary of a co_await expression twice.
        auto work = [go, workDone] {
            // Holds the worker until the test opens the gate, so the test decides whether the
            // owner dies before or after the work is done.
            go.wait();
            *workDone = true;
            return 42;
        };
        co_await RunInBackground(std::move(work));
        // Written only after the await, so an id that still has its default value proves that the
        // continuation never ran.
        resumedOn = std::this_thread::get_id();
        marks.push_back(-1);  // touches this component: must never run once it is gone
    }
};

class ComponentRoutinesTest : public ::testing::Test {
protected:
    // Declared first because members are initialized in this order and the object needs a running
    // engine. A frame of 0.25 s is exact in binary, so the marks can be compared for equality.
    testing::Harness harness{{}, 0.25};
    GameObject& object = GameObject::Create("Clock");
    Ticker& ticker = object.AddComponent<Ticker>();
};

TEST_F(ComponentRoutinesTest, WaitsFollowTheGameClockExactly) {
    ticker.StartCoroutine(ticker.Blink());
    EXPECT_EQ(ticker.marks, std::vector<double>{0.0});
    harness.Step(5);  // 1.25 s: not yet
    EXPECT_EQ(ticker.marks.size(), 1u);
    harness.Step();  // 1.5 s
    EXPECT_EQ(ticker.marks, (std::vector<double>{0.0, 1.5}));
    harness.Step();
    EXPECT_EQ(ticker.marks, (std::vector<double>{0.0, 1.5, 1.75}));
    EXPECT_TRUE(ticker.finished);
}

TEST_F(ComponentRoutinesTest, DisablingOrDestroyingStopsRoutinesAndInactiveComponentsRefuse) {
    RoutineHandle first = ticker.StartCoroutine(ticker.Blink());
    ticker.SetEnabled(false);
    EXPECT_FALSE(first.IsRunning());
    // A disabled component refuses with an exception, rather than returning a handle that would
    // never run.
    EXPECT_THROW(ticker.StartCoroutine(ticker.Blink()), EngineError);
    ticker.SetEnabled(true);
    RoutineHandle second = ticker.StartCoroutine(ticker.Blink());
    ticker.StopCoroutine(second);
    EXPECT_FALSE(second.IsRunning());
    RoutineHandle third = ticker.StartCoroutine(ticker.Blink());
    Destroy(object);
    harness.Step();
    EXPECT_FALSE(third.IsRunning());
    // Nothing may linger in the scheduler after the three ways of stopping: disabling,
    // StopCoroutine and destruction.
    EXPECT_EQ(harness.engine().routines().size(), 0u);
}

TEST_F(ComponentRoutinesTest, AwakeMayStartRoutines) {
    struct Eager : Ticker {
        void Awake() override { StartCoroutine(Blink()); }
    };
    auto& eager = object.AddComponent<Eager>();
    // AddComponent calls Awake before it returns, so the first mark is already there without a
    // frame.
    EXPECT_EQ(eager.marks, std::vector<double>{0.0});
    harness.RunFor(1.5);
    EXPECT_EQ(eager.marks.size(), 2u);
}

TEST_F(ComponentRoutinesTest, ARoutineCanWaitForAHeldSceneLoad) {
    harness.engine().scenes().Register({"Game-Init", [](Scene& scene) { scene.CreateRoot("Canvas"); }}, 1);
    struct Loader : Component {
        bool switched = false;
        Routine Run() {
            auto operation = SceneManager_().LoadSceneAsync(1);
            // Holds the load just before the switch, so the routine can wait for the progress and
            // then release the scene itself.
            operation->SetAllowSceneActivation(false);
            co_await Until([&] { return operation->progress() >= 0.9f; });
            operation->SetAllowSceneActivation(true);
            co_await operation;
            switched = true;  // never reached: this component dies with its scene
        }
        static SceneManager& SceneManager_() { return Engine::Current().scenes(); }
    };
    auto& loader = object.AddComponent<Loader>();
    // The loader dies in the scene switch, so its end is checked through the handle; the plain
    // reference may not be touched afterwards.
    Ref<Loader> handle(loader);
    loader.StartCoroutine(loader.Run());
    harness.Step(3);
    EXPECT_FALSE(handle);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    EXPECT_EQ(harness.engine().routines().size(), 0u);
}

TEST_F(ComponentRoutinesTest, TaskContinuationsRunOnTheMainThreadAndDieWithTheirOwner) {
    std::thread::id resumedOn;
    std::promise<void> open;
    // The gate is open from the start this time, so the work finishes without waiting.
    open.set_value();
    StartTask(
        ticker.FetchThenTouch(resumedOn, open.get_future().share(), std::make_shared<std::atomic<bool>>()),
        &ticker);
    // The continuation runs only within frames, so the loop must keep stepping. The limit is in
    // real time because the work is done on a real thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ticker.marks.empty() && std::chrono::steady_clock::now() < deadline) harness.Step();
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    ASSERT_EQ(ticker.marks, std::vector<double>{-1});

    // The second time the owner dies while the work is out: nothing touches it.
    std::thread::id unused;
    std::promise<void> gate;
    // Shared with the worker, which sets the flag on its own thread, so the flag does not depend
    // on the component that is about to go.
    auto workDone = std::make_shared<std::atomic<bool>>(false);
    StartTask(ticker.FetchThenTouch(unused, gate.get_future().share(), workDone), &ticker);
    // The order matters: the owner is destroyed and the frame run while the worker is still held,
    // and only then is the gate opened.
    Destroy(object);
    harness.Step();
    gate.set_value();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!*workDone && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    ASSERT_TRUE(*workDone);
    harness.Step(3);  // the result is posted right after the work: these frames deliver it
    EXPECT_EQ(unused, std::thread::id());
}

}  // namespace
}  // namespace engine
