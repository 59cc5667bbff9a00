/*
 * Checks the focus clock in two ways: pure rule functions called directly, and whole sessions
 * clicked through in a headless scene. The rule tests need no engine and pin down how a scroll
 * value, a random draw, a second count and a battery level become names or text. The scene tests
 * share one fixture that loads the clock scene, after which each opens the picker, sets the two
 * scrollbars, runs frames so the change is noticed, and starts. The chosen minutes and seconds,
 * the running flag and the remaining time are static, so the fixture resets process state around
 * every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/WallClock.h"
#include "engine/testing/ScopedTimeZone.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/focus/FocusClockManager.h"
#include "game/focus/SelectTimeManager.h"
#include "game/focus/TimeListItemHighlight.h"
#include "game/lobby/LobbyContent.h"
#include "tests/game/focus/FocusClockTestScene.h"

namespace ScenesScripts::FocusClock {
namespace {

namespace fs = std::filesystem;
using Time = FocusClockManager::TimeInof;

TEST(FocusClockRulesTest, TheScrollValuePicksOneOfTheSevenItems) {
    // The value runs from 1 at the top item to 0 at the bottom and splits into seven equal bands.
    // For example 0.8 lies 0.2 below the top, 0.2 * 7 = 1.4, so one whole band is passed and
    // Text-2 is chosen. Values outside 0 to 1 stick to the end items. The last two rows probe both
    // sides of the edge at 2/7, where Text-5 gives way to Text-6.
    const struct {
        float value;
        const char* item;
    } cases[] = {
        {1.0f, "Text-1"},
        {0.99f, "Text-1"},
        {0.8f, "Text-2"},
        {0.5f, "Text-4"},
        {1 / 3.0f, "Text-5"},
        {0.1f, "Text-7"},
        {1e-7f, "Text-7"},
        {0.0f, "Text-7"},
        {-0.5f, "Text-7"},
        {1.5f, "Text-1"},
        {2 / 7.0f + 1e-4f, "Text-5"},
        {2 / 7.0f - 1e-4f, "Text-6"},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeListItemHighlight::ChosenItemName(c.value), c.item) << c.value;
}

TEST(FocusClockRulesTest, TheCancelDrawSulksForOneToFiveAndSlumpsForSixToNine) {
    // The draw covers nine values, so fail2 comes up for five of them and fail for four.
    for (int r = 1; r <= 9; ++r)
        EXPECT_EQ(FocusClockManager::FailAnimationFor(r), r <= 5 ? "fail2" : "fail") << r;
}

TEST(FocusClockRulesTest, CountdownLabelsHaveMinutesWithoutAndSecondsWithLeadingZeros) {
    EXPECT_EQ(FocusClockManager::CountdownText(1500), "25:00");
    EXPECT_EQ(FocusClockManager::CountdownText(247), "4:07");
    EXPECT_EQ(FocusClockManager::CountdownText(1), "0:01");
    // There is no hour field: 7205 seconds are 120 whole minutes and 5 seconds, so the minutes
    // simply grow past 59.
    EXPECT_EQ(FocusClockManager::CountdownText(3600 * 2 + 5), "120:05");
}

TEST(FocusClockRulesTest, TheStatusLineShowsThePercentInItsShortestFormAndMinusOneHundredWhenUnknown) {
    // An unknown level of -1 is not treated specially, it goes through the same multiplication by
    // 100 as a real one.
    EXPECT_EQ(FocusClockManager::SystemInfoText(-1, "14:05:09"), "电量：-100 %      时间：14:05:09");
    EXPECT_EQ(FocusClockManager::SystemInfoText(0.57f, "9:00:00"), "电量：57 %      时间：9:00:00");
    EXPECT_EQ(FocusClockManager::SystemInfoText(1, "x"), "电量：100 %      时间：x");
    // The digits show that the product is formed and printed as a float: one third times 100
    // rounds to the float whose shortest text is 33.333336. Doing the sum in double would change
    // this text.
    EXPECT_EQ(FocusClockManager::SystemInfoText(1 / 3.0f, "x"), "电量：33.333336 %      时间：x");
}

class FocusClockSceneTest : public ::testing::Test, protected focustest::FocusClockFixture {
protected:
    // The base fixture has already reset the statics and registered the content when this runs, so
    // the scene can be loaded straight away.
    void SetUp() override { EnterClock(); }

    // The list name appears twice in the path, once for the list and once in the scrollbar's own
    // name, so one argument, "Minute" or "Second", is enough.
    engine::Scrollbar& Bar(const char* list) {
        return *harness.Require(std::string("Canvas/SelectTime/Panel/") + list + "/Scrollbar_" + list)
                    .GetComponent<engine::Scrollbar>();
    }
    /// Opens the picker, picks with the two bars and starts from the picker.
    void StartWith(float minuteBar, float secondBar) {
        pointer.Click("Canvas/Button_Start");
        // The picker needs time to open before its bars are touched. A failed assertion below
        // leaves only this helper, and the calling test goes on.
        harness.RunFor(0.3);
        ASSERT_NE(engine::GameObject::Find("SelectTime"), nullptr);
        Bar("Minute").SetValue(minuteBar);
        Bar("Second").SetValue(secondBar);
        // One frame must pass between moving the bars and pressing start, so that the picked
        // numbers reach the static minutes and seconds.
        harness.Step();
        pointer.Click("Canvas/SelectTime/Panel/Button_Start");
    }
    engine::Color LabelColor(const char* item) {
        return harness
            .Require(std::string("Canvas/SelectTime/Panel/Second/Viewport/Content/") + item + "/Label")
            .GetComponent<engine::Text>()
            ->color();
    }
};

TEST_F(FocusClockSceneTest, AWholeSessionCountsOneFiveDownInSixtyFiveWholeSecondsAndEndsHappy) {
    engine::LogCapture log;
    EXPECT_EQ(ButtonLabel(), "开始");
    pointer.Click("Canvas/Button_Start");
    harness.RunFor(0.3);
    Bar("Minute").SetValue(1);
    // By the seven bands 0.8 picks Text-2, which is 5 in the list of seconds, while 1 picks the
    // top item.
    Bar("Second").SetValue(0.8f);
    harness.Step();
    EXPECT_EQ(Time::minutes, 1);
    EXPECT_EQ(Time::seconds, 5);
    EXPECT_TRUE(log.Contains("1  5"));
    // Only the chosen label turns blue; the neighbour above and Text-8, which no scroll value can
    // choose, stay black.
    EXPECT_EQ(LabelColor("Text-2"), (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(LabelColor("Text-1"), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(LabelColor("Text-8"), (engine::Color{0, 0, 0, 1}));

    const std::string before = CountdownLabel();
    pointer.Click("Canvas/SelectTime/Panel/Button_Start");
    // The button logs the state it found before acting, so starting logs False and cancelling
    // later logs True.
    EXPECT_TRUE(log.Contains("当前状态:False"));
    EXPECT_TRUE(Time::IsDoing);
    EXPECT_EQ(ButtonLabel(), "取消");
    EXPECT_EQ(State(), "studying");
    harness.RunFor(SelectTimeManager::kCloseSeconds + 0.1);
    EXPECT_EQ(engine::GameObject::Find("SelectTime"), nullptr);
    // The label keeps its old text until the first second is over.
    EXPECT_EQ(CountdownLabel(), before);
    // A full circle stands for 3600 seconds, so the 65 chosen seconds fill about 0.018 of it.
    EXPECT_FLOAT_EQ(harness.Require("Canvas/Clock/ClockPoint").GetComponent<engine::Image>()->fillAmount(),
                    65 / 3600.0f);

    std::vector<std::string> shown;
    std::vector<double> shownAt;
    std::string last = CountdownLabel();
    // The frame limit makes a countdown that never ends fail the count below instead of hanging
    // the test.
    for (int frame = 0; frame < 70 * 60 && Time::IsDoing; ++frame) {
        harness.Step();
        if (CountdownLabel() != last) {
            last = CountdownLabel();
            shown.push_back(last);
            shownAt.push_back(engine::Time::time());
        }
    }
    // Each second from 65 down to 1 is shown once, so index i holds 65 - i seconds: index 5 is
    // 1:00 and index 6 is 0:59. The session ends without 0:00 being written.
    ASSERT_EQ(shown.size(), 65u);
    EXPECT_EQ(shown.front(), "1:05");
    EXPECT_EQ(shown[5], "1:00");
    EXPECT_EQ(shown[6], "0:59");
    EXPECT_EQ(shown.back(), "0:01");
    // A label may come late by part of a frame but not early; the small allowance absorbs rounding
    // in the summed frame times.
    for (std::size_t i = 1; i < shownAt.size(); ++i) EXPECT_GE(shownAt[i] - shownAt[i - 1], 1.0 - 1e-9) << i;
    EXPECT_FALSE(Time::IsDoing);
    EXPECT_EQ(FocusClockManager::GameTime, 0);
    EXPECT_EQ(ButtonLabel(), "开始");
    EXPECT_EQ(State(), "happy");
    EXPECT_EQ(Her().speed(), 1);
    // Her cheer freezes at its event instead of looping on.
    harness.RunFor(1.7);
    EXPECT_EQ(Her().speed(), 0);
}

TEST_F(FocusClockSceneTest, CancellingStopsTheCountdownAndSheIsDisappointed) {
    StartWith(1, 1);  // 1:00
    harness.RunFor(2.5);
    ASSERT_TRUE(Time::IsDoing);
    engine::LogCapture log;
    pointer.Click("Canvas/Button_Start");
    EXPECT_TRUE(log.Contains("当前状态:True"));
    EXPECT_FALSE(Time::IsDoing);
    EXPECT_EQ(ButtonLabel(), "开始");
    // The animation depends on a random draw, so either name is accepted.
    const std::string state = State();
    EXPECT_TRUE(state == "fail" || state == "fail2") << state;
    const std::string stopped = CountdownLabel();
    // Cancelling keeps the remaining time as it was instead of clearing it, unlike a session that
    // runs out.
    const int left = FocusClockManager::GameTime;
    harness.RunFor(3);
    EXPECT_EQ(CountdownLabel(), stopped);
    EXPECT_EQ(FocusClockManager::GameTime, left);
    EXPECT_EQ(Her().speed(), 0);
    // Idle, the button only opens the picker again.
    pointer.Click("Canvas/Button_Start");
    harness.Step();
    EXPECT_NE(engine::GameObject::Find("SelectTime"), nullptr);
    EXPECT_FALSE(Time::IsDoing);
    // A new countdown thaws her.
    Bar("Minute").SetValue(1);
    harness.Step();
    pointer.Click("Canvas/SelectTime/Panel/Button_Start");
    EXPECT_EQ(State(), "studying");
    EXPECT_EQ(Her().speed(), 1);
}

TEST_F(FocusClockSceneTest, ANoughtDurationEndsAtOnceWithTheHappyAnimation) {
    // Writing the statics directly bypasses the picker. Two frames are enough, so a zero duration
    // does not wait out a first second.
    Time::minutes = 0;
    Time::seconds = 0;
    Clock().StartClock();
    harness.Step(2);
    EXPECT_FALSE(Time::IsDoing);
    EXPECT_EQ(State(), "happy");
    EXPECT_EQ(ButtonLabel(), "开始");
}

TEST_F(FocusClockSceneTest, ADraggedListComesToRestWithTheChosenNumberInItsBand) {
    pointer.Click("Canvas/Button_Start");
    harness.RunFor(0.3);
    const std::string list = "Canvas/SelectTime/Panel/Minute";
    const engine::RectTransform& content = engine::RectOf(harness.Require(list + "/Viewport/Content"));
    // The height of one item is the unit for the drags and for reading the rest position back as
    // an index.
    const float item = engine::RectOf(content.gameObject().GetChild(1)).rect().height;
    // Slow drags that end between two numbers: the list may glide on a little, but it stops on one.
    for (const float by : {1.4f * item, -0.7f * item, 2.2f * item}) {
        pointer.Drag(harness.Require(list + "/Viewport"), {0, by}, 90);
        harness.RunFor(2);
        const float y = content.anchoredPosition().y;
        // Rounding finds the nearest item and the next check proves the list rests exactly on it.
        // An offset of 2 * item gives index 2, whose label is under Text-3 because the names count
        // from 1.
        const int index = static_cast<int>(std::lround(y / item));
        EXPECT_FLOAT_EQ(y, static_cast<float>(index) * item) << by;
        const std::string chosen = list + "/Viewport/Content/Text-" + std::to_string(index + 1) + "/Label";
        EXPECT_EQ(std::to_string(Time::minutes), harness.Require(chosen).GetComponent<engine::Text>()->text())
            << by;
    }
}

TEST_F(FocusClockSceneTest, EscapeAndTheCrossCloseThePickerWithoutStarting) {
    pointer.Click("Canvas/Button_Start");
    harness.RunFor(0.3);
    engine::testing::Keyboard keyboard{harness};
    keyboard.Press(engine::KeyCode::Escape);
    harness.RunFor(0.4);
    EXPECT_EQ(engine::GameObject::Find("SelectTime"), nullptr);
    pointer.Click("Canvas/Button_Start");
    harness.RunFor(0.3);
    pointer.Click("Canvas/SelectTime/Panel/Button_Close");
    harness.RunFor(0.4);
    EXPECT_EQ(engine::GameObject::Find("SelectTime"), nullptr);
    EXPECT_FALSE(Time::IsDoing);
    EXPECT_EQ(ButtonLabel(), "开始");
}

TEST_F(FocusClockSceneTest, TheStatusLineReadsTheBatteryFromThePlatformAndTheLocalTime) {
    // With the local zone set to UTC, the time built by timegm reads the same when shown as local
    // time.
    engine::testing::ScopedTimeZone zone("UTC0");
    std::tm noon{};
    noon.tm_year = 126;
    noon.tm_mon = 11;
    noon.tm_mday = 26;
    noon.tm_hour = 14;
    noon.tm_min = 5;
    noon.tm_sec = 9;
    const auto at = std::chrono::system_clock::from_time_t(timegm(&noon));
    // The clock stands still at this moment, so both readings below show 14:05:09 although more
    // than a second of frames runs before each.
    engine::WallClock::Override clock([at] { return at; });

    testing_support::TempDir supplies;
    // The capture holds its own copy of the folder path, because the local folder object is
    // destroyed before the fixture that owns the clock.
    Clock().batteryLevel = [root = supplies.Path()] { return engine::Platform::BatteryLevel(root); };
    // The folder is still empty, so no battery is found and the level reads as unknown.
    harness.RunFor(1.1);
    EXPECT_EQ(Text("Canvas/SystemInfo/Text_SystemInfo"), "电量：-100 %      时间：14:05:09");

    const fs::path battery = supplies / "BAT0";
    fs::create_directories(battery);
    // Both streams are temporaries that close at the end of their statement, so the files are
    // complete before the next frames read them.
    std::ofstream(battery / "type") << "Battery\n";
    std::ofstream(battery / "capacity") << "57\n";
    harness.RunFor(1.1);
    EXPECT_EQ(Text("Canvas/SystemInfo/Text_SystemInfo"), "电量：57 %      时间：14:05:09");
}

TEST_F(FocusClockSceneTest, BackReturnsToTheLobbyThroughTheLoadingScreen) {
    pointer.Click("Canvas/Button_Back");
    EXPECT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("Lobby") != nullptr; }, 10));
}

TEST(FocusClockMenuTest, TheLobbysGameMenuOpensTheClock) {
    // The fixture is built by hand instead of through the scene test class, whose set-up would
    // already enter the clock; here the clock has to be reached from the lobby.
    focustest::FocusClockFixture fixture;
    // The lobby's menu is not among the content the fixture registers, so it must be added before
    // it is instantiated below.
    ScenesScripts::Lobby::RegisterGameCanvas(fixture.harness.engine().resources());
    fixture.harness.engine().scenes().LoadScene("Game-Lobby");
    ASSERT_TRUE(fixture.harness.RunUntil([] { return engine::GameObject::Find("Lobby") != nullptr; }, 5));
    fixture.harness.Step(2);
    fixture.harness.engine().resources().Instantiate("GameObject/Scene/UIMain/GameCanvas");
    fixture.harness.RunFor(0.5);
    fixture.pointer.Click("GameCanvas/Frame/Games/Button_FocusClock");
    EXPECT_TRUE(fixture.harness.RunUntil(
        [&] { return fixture.harness.engine().scenes().GetActiveScene().name() == "FocusClock"; }, 10));
    EXPECT_EQ(fixture.ButtonLabel(), "开始");
}

}  // namespace
}  // namespace ScenesScripts::FocusClock
