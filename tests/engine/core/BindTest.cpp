/*
 * Checks that Bind turns a handle and a method pointer into a callable that forwards its arguments
 * while the target lives and does nothing once it is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

class Tally : public Component {
public:
    int count = 0;
    std::string last;

    void Bump() { ++count; }
    int Add(int amount, const std::string& note) {
        count += amount;
        last = note;
        return count;
    }
};

// Lets the first test bind a method of the base class through a handle to a derived one.
class LoudTally : public Tally {};

TEST(BindTest, CallsTheMethodWithTheGivenArgumentsWhileTheTargetLives) {
    testing::Harness harness;
    auto& tally = GameObject::Create("tally").AddComponent<LoudTally>();

    std::function<void()> bump = Bind(Ref<LoudTally>(&tally), &Tally::Bump);
    // Add returns an int, which the void signature discards.
    std::function<void(int, std::string)> add = Bind(Ref<Tally>(&tally), &Tally::Add);
    bump();
    add(4, "four");
    EXPECT_EQ(tally.count, 5);
    EXPECT_EQ(tally.last, "four");
}

TEST(BindTest, DoesNothingOnceTheTargetIsDestroyedOrTheHandleIsEmpty) {
    testing::Harness harness;
    GameObject& object = GameObject::Create("tally");
    std::function<void()> bump = Bind(Ref<Tally>(&object.AddComponent<Tally>()), &Tally::Bump);
    Destroy(object);
    // The object is gone only after this frame, so the call below meets a dead handle.
    harness.Step();

    EXPECT_NO_THROW(bump());
    EXPECT_NO_THROW(Bind(Ref<Tally>(), &Tally::Bump)());
}

}  // namespace
}  // namespace engine
