/*
 * Checks how command-line words become app options and how a text-driven driver answers scripted
 * commands. The option tests look at the fields ParseAppOptions returns or at the
 * std::invalid_argument it throws. The driver tests build a small UI scene in a Harness, feed
 * newline-separated commands through string streams and compare the answers. Harness and driver
 * last for one test, so clock, pointer and scene carry over from one Ask to the next within it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/ScriptedInput.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Puts a program name at index 0, as main's argv has it, so the given words start at index 1. The
// list is taken by value because of that insertion, and two words give a count of 3.
velkie::AppOptions Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "velkie");
    return velkie::ParseAppOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(AppOptionsTest, ReadsTheModesAndRefusesWhatMakesNoSense) {
    const auto shot = Parse({"--screenshot", "/tmp/a.png", "--after", "2.5", "--data-dir", "/tmp/d"});
    ASSERT_TRUE(shot.screenshot);
    EXPECT_EQ(*shot.screenshot, "/tmp/a.png");
    EXPECT_DOUBLE_EQ(shot.screenshotAfter, 2.5);
    EXPECT_EQ(*Parse({"--scene", "Game-Lobby"}).scene, "Game-Lobby");
    EXPECT_TRUE(Parse({"--drive"}).drive);
    EXPECT_TRUE(Parse({"--drive", "--window"}).window);
    EXPECT_TRUE(Parse({"--resources", "my/story", "--resources=more", "--drive"}).drive)
        << "the resource folders are the platform's";
    // Each list breaks one rule: an unknown option, --after without --screenshot, a missing value
    // (twice), a negative time, two modes at once, a count that is no number, and --window without
    // --drive.
    for (std::vector<const char*> bad :
         std::vector<std::vector<const char*>>{{"--bogus"},
                                               {"--after", "2"},
                                               {"--screenshot"},
                                               {"--resources"},
                                               {"--screenshot", "a.png", "--after", "-1"},
                                               {"--drive", "--screenshot", "a.png"},
                                               {"--frames", "x"},
                                               {"--window"}}) {
        EXPECT_THROW(Parse(bad), std::invalid_argument) << bad.front();
    }
}

TEST(AppOptionsTest, NumbersThatWouldRunForEverAreRefused) {
    // Both ends of each range still count as valid: 0 and 3600 seconds, 0 and 10,000,000 frames.
    EXPECT_DOUBLE_EQ(Parse({"--screenshot", "a.png", "--after", "3600"}).screenshotAfter, 3600);
    EXPECT_DOUBLE_EQ(Parse({"--screenshot", "a.png", "--after", "0"}).screenshotAfter, 0);
    EXPECT_EQ(Parse({"--frames", "10000000"}).frames, 10'000'000);
    EXPECT_EQ(Parse({"--frames", "0"}).frames, 0);
    // These fail in different ways: nan compares false with every bound, so a plain "below 0 or
    // above 3600" test would let it in; 1e308 is finite but far too large; 1e400 does not fit a
    // double at all.
    for (const char* seconds : {"inf", "infinity", "-inf", "nan", "1e308", "3600.5", "1e400"}) {
        EXPECT_THROW(Parse({"--screenshot", "a.png", "--after", seconds}), std::invalid_argument) << seconds;
    }
    // One past the limit, the largest signed 64-bit number, a number too big even for unsigned 64
    // bits, and a negative one.
    for (const char* frames : {"10000001", "9223372036854775807", "99999999999999999999", "-1"}) {
        EXPECT_THROW(Parse({"--frames", frames}), std::invalid_argument) << frames;
    }
    // The loop above already demands the throw for these same words; this block pins the wording,
    // which quotes the word as it was typed.
    try {
        Parse({"--screenshot", "a.png", "--after", "inf"});
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "--after takes a number of seconds from 0 to 3600, not 'inf'");
    }
}

class DriverTest : public ::testing::Test {
protected:
    // The name with a space makes the scripts quote the path, the line break in the text has to be
    // escaped in an answer, and the inactive child serves the commands that need an active object.
    DriverTest() {
        engine::GameObject& canvas = engine::GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // The label is finished before it is handed over, because std::move leaves this pointer
        // empty.
        auto label =
            std::make_unique<engine::GameObject>("Main Label", std::make_unique<engine::RectTransform>());
        label->AddComponent<engine::Text>().SetText("你好\n世界");
        canvas.AddChild(std::move(label));
        canvas.CreateChild("Hidden").SetActive(false);
    }
    // Runs a whole script until its end or a quit and returns all answers joined. The streams are
    // new for each call, but the driver is the fixture's, so effects of earlier scripts remain.
    std::string Ask(const std::string& script) {
        std::istringstream commands(script);
        std::ostringstream answers;
        driver.Run(commands, answers);
        return answers.str();
    }

    // Declared before the driver, which is built from it and so must also be destroyed first.
    engine::testing::Harness harness;
    velkie::Driver driver{harness, nullptr};
};

TEST_F(DriverTest, AnswersEveryCommandOnOneLine) {
    const double before = harness.clock().Now();
    // A failed command answers with an error and the script goes on; only quit ends it, so the
    // last wait has no answer. The label's line break comes back as a backslash and an n, which
    // keeps each answer on one line.
    EXPECT_EQ(Ask("wait 0.5\n"
                  "text \"Canvas/Main Label\"\n"
                  "active Canvas/Hidden\n"
                  "active Canvas\n"
                  "active Nowhere\n"
                  "screenshot /tmp/x.png\n"
                  "wait soon\n"
                  "frobnicate\n"
                  "quit\n"
                  "wait 100\n"),
              "ok\n"
              "text 你好\\n世界\n"
              "false\n"
              "true\n"
              "error: no object 'Nowhere'\n"
              "error: no renderer to take a screenshot with\n"
              "error: 'soon' is not a number\n"
              "error: unknown command 'frobnicate' (try help)\n"
              "bye\n");
    EXPECT_DOUBLE_EQ(harness.clock().Now() - before, 0.5);  // nothing ran after quit
}

TEST_F(DriverTest, HoverPutsThePointerOverAnObjectWithoutPressing) {
    // The second hover is refused and leaves the pointer where the first put it, so the position
    // can be checked after both.
    EXPECT_EQ(Ask("hover \"Canvas/Main Label\"\nhover Canvas/Hidden\n"),
              "ok\nerror: No active object 'Canvas/Hidden' in the loaded scene\n");
    engine::GameObject& label = harness.Require("Canvas/Main Label");
    EXPECT_EQ(engine::Input::mousePosition(), engine::ScriptedPointer::CenterOf(label));
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

TEST_F(DriverTest, WhereAnswersTheWindowPixelAClickLandsOn) {
    const engine::Vector2 centre = engine::ScriptedPointer::CenterOf(harness.Require("Canvas/Main Label"));
    char expected[64];
    // Built from the object's centre instead of fixed numbers, so a change of layout does not
    // break it. The format rounds to whole pixels: 640.4 becomes 640.
    std::snprintf(expected, sizeof expected, "at %.0f %.0f\n", centre.x, centre.y);
    EXPECT_EQ(Ask("where \"Canvas/Main Label\"\n"), expected);
    EXPECT_EQ(Ask("where Canvas/Hidden\n"), "error: No active object 'Canvas/Hidden' in the loaded scene\n");
}

TEST_F(DriverTest, RefusesTheWrongNumberOfWordsWithTheCommandsUsageAndHelpNamesTheOthers) {
    // Too few and too many words get the same usage line. Brackets mark an optional word: waitfor
    // takes one or two, so none and three are both refused.
    EXPECT_EQ(
        Ask("wait\n"
            "wait 1 2\n"
            "type Canvas\n"
            "drag 1 2 3\n"
            "waitfor\n"
            "waitfor Canvas 1 2\n"
            "scene now\n"
            "help\n"),
        "error: usage: wait SECONDS\n"
        "error: usage: wait SECONDS\n"
        "error: usage: type PATH TEXT\n"
        "error: usage: drag X1 Y1 X2 Y2\n"
        "error: usage: waitfor PATH [SECONDS]\n"
        "error: usage: waitfor PATH [SECONDS]\n"
        "error: usage: scene\n"
        "commands: wait press type key drag hover where text active screenshot scene waitfor clock quit\n");
}

TEST_F(DriverTest, WaitsForAnObjectUntilAClickWouldReachItAndTellsTheClock) {
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& stage = engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Stage");
    stage.AddComponent<engine::Canvas>();
    engine::GameObject& target = engine::CreateUiObject(stage, "Target");
    engine::RectOf(target).SetSizeDelta({200, 100});
    target.AddComponent<engine::Image>();
    target.SetActive(false);
    // Comes after Target under the same parent and so lies over it; 400 by 400 takes in all of
    // Target's 200 by 100, leaving no free spot to click.
    engine::GameObject& cover = engine::CreateUiObject(stage, "Cover");
    engine::RectOf(cover).SetSizeDelta({400, 400});
    cover.AddComponent<engine::Image>();
    harness.Step();

    const double before = harness.clock().Now();
    EXPECT_EQ(Ask("waitfor Stage/Target 0.25\n"), "error: Stage/Target cannot be reached after 0.25 s\n");
    // Time moves in whole frames, so the wait may end up to one frame away from 0.25 s.
    EXPECT_NEAR(harness.clock().Now() - before, 0.25, harness.frameSeconds());
    target.SetActive(true);
    EXPECT_EQ(Ask("waitfor Stage/Target 0.25\n"), "error: Stage/Target cannot be reached after 0.25 s\n")
        << "covered";
    // The cover is gone only once a frame has run, so the next waitfor takes one: 1/60 s, printed
    // as 0.017. The one after it finds Target free at once and runs no frame.
    engine::Destroy(cover);
    EXPECT_EQ(Ask("waitfor Stage/Target\n"), "ok 0.017\n") << "the frame that removes the cover";
    EXPECT_EQ(Ask("waitfor Stage/Target\n"), "ok 0.000\n");
    EXPECT_EQ(Ask("waitfor Stage/Target -1\n"), "error: cannot wait a negative time\n");
    target.SetActive(false);
    // Without the optional SECONDS word the wait gives up after 30 s.
    EXPECT_EQ(Ask("waitfor Stage/Target\n"), "error: Stage/Target cannot be reached after 30 s\n");

    const std::string clock = Ask("clock\n");
    double realMs = -1, gameSeconds = -1;
    // Real time depends on the machine, so only its sign is checked; game time must match the
    // harness clock to a millisecond.
    ASSERT_EQ(std::sscanf(clock.c_str(), "clock %lf %lf", &realMs, &gameSeconds), 2) << clock;
    EXPECT_GE(realMs, 0);
    EXPECT_NEAR(gameSeconds, harness.clock().Now(), 0.001);
}

TEST_F(DriverTest, PressGoesToTheFirstOfTwinsThatAClickReachesAndIsRefusedWhenNoneIs) {
    engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& stage = engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Stage");
    stage.AddComponent<engine::Canvas>();
    // Two pooled "Food" at one place: the later one is drawn over the first.
    std::vector<std::string> tapped;
    for (const char* which : {"under", "over"}) {
        engine::GameObject& food = engine::CreateUiObject(stage, "Food");
        engine::RectOf(food).SetSizeDelta({100, 100});
        food.AddComponent<engine::Image>();
        // The name is captured by value because the loop variable changes, the list by reference
        // so that both buttons record into the same one.
        food.AddComponent<engine::Button>().onClick.AddListener(
            [&tapped, which] { tapped.push_back(which); });
    }
    engine::GameObject& cover = engine::CreateUiObject(stage, "Cover");
    // Half the size of the food, yet enough: a click aims at the centre, which this covers while
    // the food's edges stay free.
    engine::RectOf(cover).SetSizeDelta({50, 50});
    cover.AddComponent<engine::Image>();
    cover.SetActive(false);
    harness.Step();

    EXPECT_EQ(Ask("press Stage/Food\n"), "ok\n");
    EXPECT_EQ(tapped, std::vector<std::string>{"over"});
    cover.SetActive(true);
    const std::string refused = Ask("press Stage/Food\n");
    // rfind from position 0 means "starts with". The pixel position in the message depends on the
    // layout, so only the fixed parts around it are compared.
    EXPECT_EQ(refused.rfind("error: Stage/Food is covered at", 0), 0u) << refused;
    EXPECT_NE(refused.find("by Stage/Cover"), std::string::npos) << refused;
    // Still the single entry from the first press: a refused press clicks neither twin.
    EXPECT_EQ(tapped, std::vector<std::string>{"over"});
}

}  // namespace
