/*
 * Checks that a registration remembers the value its variable has when registered and that
 * ResetProcessState writes it back, as often as asked, until the registration is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/ProcessState.h"

namespace {

// Statics of this file only: nothing but their own registrations knows of them.
int g_visits = 3;
// Must stand below its variable: statics of one source file are initialized in order, so the 3 is
// in place when it is recorded.
engine::ProcessStateReset g_visitsReset{g_visits};
std::string g_selectedTab = "Button_Setting";
engine::ProcessStateReset g_selectedTabReset{g_selectedTab};
std::vector<std::string> g_history;
engine::ProcessStateReset g_historyReset{g_history};
std::unique_ptr<int> g_loading;
engine::ProcessStateReset g_loadingReset{g_loading};

TEST(ProcessStateTest, ResetPutsEveryRegisteredStaticBackToItsStartValue) {
    g_visits = 40;
    g_selectedTab = "Button_Story";
    g_history = {"first line", "second line"};
    g_loading = std::make_unique<int>(7);

    engine::ResetProcessState();

    EXPECT_EQ(g_visits, 3);
    EXPECT_EQ(g_selectedTab, "Button_Setting");
    EXPECT_TRUE(g_history.empty());
    EXPECT_EQ(g_loading, nullptr);
}

TEST(ProcessStateTest, AResetValueCanChangeAndBeResetAgain) {
    g_selectedTab = "Button_Story";
    engine::ResetProcessState();
    // Changes the value that was just put back; if it shared storage with the remembered one, the
    // second reset would yield a wrong text.
    g_selectedTab += "!";
    engine::ResetProcessState();
    EXPECT_EQ(g_selectedTab, "Button_Setting");
}

TEST(ProcessStateTest, ARegistrationThatEndedNoLongerTouchesItsVariable) {
    int counter = 1;
    {
        engine::ProcessStateReset counterReset{counter};
        counter = 2;
        engine::ResetProcessState();
        EXPECT_EQ(counter, 1);
    }
    // The registration ended with the block above, so 5 survives the reset instead of returning to
    // 1.
    counter = 5;
    engine::ResetProcessState();
    EXPECT_EQ(counter, 5);
}

TEST(ProcessStateTest, AStaticThatCannotBeCopiedMustStartEmpty) {
    auto held = std::make_unique<int>(1);
    EXPECT_THROW(engine::ProcessStateReset{held}, engine::EngineError);
    // The refused registration must leave the pointer with its owner.
    EXPECT_NE(held, nullptr);
}

}  // namespace
