/*
 * Checks how the dispatcher treats its handler list when handlers misbehave or change the list
 * while it is being walked. Listener components register under the one event name "E", Send
 * dispatches an integer to them, and each listener records what it received. A handler is
 * identified by its component and method together, so a freshly built one can remove an earlier
 * one. The dispatcher is a single shared instance, which is why process state is reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "game/minigames/match3/EventDispatcher.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {
namespace {

/// Counts its calls; may unregister itself, register another handler or throw while called.
class Listener : public engine::Component {
public:
    std::vector<int> received;
    bool unregisterWhenCalled = false;
    bool throwWhenCalled = false;
    Listener* registerWhenCalled = nullptr;

    // The value is recorded before any of the side effects, so even a call that ends in the
    // exception is counted. The cast throws std::bad_any_cast unless the first argument holds
    // exactly an int, which is what Send passes.
    void OnEvent(const EventArgs& args) {
        received.push_back(std::any_cast<int>(args.at(0)));
        if (unregisterWhenCalled)
            EventDispatcher::instance().UnRegist("E", MyEventHandler(*this, &Listener::OnEvent));
        if (registerWhenCalled)
            EventDispatcher::instance().Regist("E", MyEventHandler(*registerWhenCalled, &Listener::OnEvent));
        if (throwWhenCalled) throw std::runtime_error("the handler broke");
    }
    void OnOther(const EventArgs&) { ++others; }
    int others = 0;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    // The harness member already exists when this body runs and still exists during the destructor
    // body, so both resets happen with a live engine. The scene must be loaded before MakeListener
    // asks for the active one.
    EventDispatcherTest() {
        engine::ResetProcessState();
        harness.engine().scenes().Register({"Test", [](engine::Scene&) {}});
        harness.engine().scenes().LoadScene("Test");
        harness.Step();
    }
    ~EventDispatcherTest() override { engine::ResetProcessState(); }

    Listener& MakeListener() {
        return harness.engine().scenes().GetActiveScene().CreateRoot("Listener").AddComponent<Listener>();
    }
    void Send(int value) { EventDispatcher::instance().DispatchEvent("E", {value}); }
    static EventDispatcher& Dispatcher() { return EventDispatcher::instance(); }

    engine::testing::Harness harness;
};

TEST_F(EventDispatcherTest, AHandlerThatUnregistersItselfIsCalledForThatDispatchOnly) {
    Listener& self = MakeListener();
    Listener& other = MakeListener();
    self.unregisterWhenCalled = true;
    // The listener that removes itself is registered first, so the test also shows that the
    // removal does not make the running dispatch skip the one after it.
    Dispatcher().Regist("E", MyEventHandler(self, &Listener::OnEvent));
    Dispatcher().Regist("E", MyEventHandler(other, &Listener::OnEvent));
    Send(1);
    Send(2);
    EXPECT_EQ(self.received, std::vector<int>{1});
    EXPECT_EQ(other.received, (std::vector<int>{1, 2}));
}

TEST_F(EventDispatcherTest, TheSameComponentAndMethodRegisteredTwiceIsOneHandler) {
    Listener& listener = MakeListener();
    Dispatcher().Regist("E", MyEventHandler(listener, &Listener::OnEvent));
    Dispatcher().Regist("E", MyEventHandler(listener, &Listener::OnEvent));
    Dispatcher().Regist("E", MyEventHandler(listener, &Listener::OnOther));
    // Three registrations leave two handlers: the repeated OnEvent pair counts once, and OnOther
    // differs by its method.
    EXPECT_EQ(Dispatcher().HandlerCount("E"), 2u);
    Send(7);
    EXPECT_EQ(listener.received, std::vector<int>{7});
    EXPECT_EQ(listener.others, 1);
    // A handler built anew for the same pair removes the registered one.
    Dispatcher().UnRegist("E", MyEventHandler(listener, &Listener::OnEvent));
    Dispatcher().UnRegist("E", MyEventHandler(listener, &Listener::OnOther));
    EXPECT_EQ(Dispatcher().HandlerCount("E"), 0u);
    Send(8);
    EXPECT_EQ(listener.received, std::vector<int>{7});
}

TEST_F(EventDispatcherTest, AHandlerAddedDuringADispatchRunsFromTheNextOne) {
    Listener& first = MakeListener();
    Listener& late = MakeListener();
    // The late listener is registered again during the second dispatch. That pair is already
    // present, so it still receives 2 just once.
    first.registerWhenCalled = &late;
    Dispatcher().Regist("E", MyEventHandler(first, &Listener::OnEvent));
    Send(1);
    EXPECT_TRUE(late.received.empty());
    Send(2);
    EXPECT_EQ(late.received, std::vector<int>{2});
}

TEST_F(EventDispatcherTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Listener& broken = MakeListener();
    Listener& after = MakeListener();
    broken.throwWhenCalled = true;
    // The throwing handler comes first: the second one is reached only if the exception is caught
    // around the single call and not around the whole dispatch.
    Dispatcher().Regist("E", MyEventHandler(broken, &Listener::OnEvent));
    Dispatcher().Regist("E", MyEventHandler(after, &Listener::OnEvent));
    engine::LogCapture log;
    Send(3);
    EXPECT_EQ(after.received, std::vector<int>{3});
    EXPECT_TRUE(
        log.Contains("DispatchEvent Error, Event:E, Error:the handler broke, ", engine::LogLevel::Error));
}

TEST_F(EventDispatcherTest, UnknownNamesEmptyHandlersAndDestroyedTargetsDoNothing) {
    // The capture spans the whole test, so the empty log at the end covers the null handlers and
    // unknown names as well as the destroyed target.
    engine::LogCapture log;
    Send(1);
    Dispatcher().Regist("E", nullptr);
    Dispatcher().UnRegist("E", nullptr);
    Dispatcher().UnRegist("never registered", nullptr);
    EXPECT_EQ(Dispatcher().HandlerCount("E"), 0u);
    Listener& gone = MakeListener();
    Dispatcher().Regist("E", MyEventHandler(gone, &Listener::OnEvent));
    engine::Destroy(gone.gameObject());
    // The destruction is carried out by the time this frame ends, so the reference must not be
    // used afterwards. The dispatch that follows has to notice the dead target by itself.
    harness.Step();
    Send(2);
    EXPECT_TRUE(log.Entries().empty());
    Dispatcher().ClearEvents("E");
    EXPECT_EQ(Dispatcher().HandlerCount("E"), 0u);
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
