// The whole app on a headless harness, as a player meets it on the first start and on the
// next one: from build index 0, with no game service, on a data folder kept between the
// two runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

using namespace e2e;

TEST(AppWalkTest, FirstStartNamesThePlayerPlaysEpisodeOneAndTheNextStartRemembersBoth) {
    testing_support::TempDir data;
    const fs::path saveFile = data / "gameData.json";
    const std::string nickname = "小星Star";
    {
        AppRun first(data.Path());
        first.EnterLobby();
        EXPECT_TRUE(first.instructionsShown);
        first.SettleLobby();

        // The first start asks for a nickname.
        ASSERT_TRUE(AppRun::Shown(kNamePanel));
        first.ClickWhenShown(kNameField);
        first.keyboard->Type(nickname);
        first.pointer->Click(kNameSet);
        ASSERT_TRUE(first.StepUntil([] { return !AppRun::Shown(kNamePanel); }));
        first.harness->Step();
        EXPECT_EQ(first.TextOf(kUserName), nickname);
        EXPECT_EQ(first.TextOf(kLoveProgress), "0/100");

        // Episode 1 from the story list.
        first.ClickWhenShown(kStoryButton);
        first.ClickWhenShown(kFirstPlot);
        first.ClickWhenShown(kPlotStart);
        first.PlayToTheEnd();
        EXPECT_EQ(first.TextOf(kUserName), nickname);
        EXPECT_EQ(first.TextOf(kLoveProgress), "10/100");

        // The record is in the file the moment the plot ends: the player may quit right then.
        const nlohmann::json saved = first.savedWhenPlotEnded;
        EXPECT_TRUE(RecordsFirstPlotDone(saved)) << saved.dump();
        EXPECT_EQ(saved.value("Name", ""), nickname);
        EXPECT_NEAR(saved.value("LoveLevel", -1.0), 0.1, 1e-6);
    }

    // The next start: everything it knows comes from the data folder.
    AppRun second(data.Path());
    second.EnterLobby();
    EXPECT_FALSE(second.instructionsShown) << "they were read";
    second.SettleLobby();
    EXPECT_FALSE(AppRun::Shown(kNamePanel)) << "the name is known";
    EXPECT_EQ(second.TextOf(kUserName), nickname);
    EXPECT_EQ(second.TextOf(kLoveProgress), "10/100");

    // Its own periodic save keeps what the first run saved.
    second.harness->RunFor(kSavePeriodSeconds + 0.1);
    const nlohmann::json saved = ReadSaveFile(saveFile);
    EXPECT_EQ(saved.value("Name", ""), nickname);
    EXPECT_NEAR(saved.value("LoveLevel", -1.0), 0.1, 1e-6);
    EXPECT_TRUE(RecordsFirstPlotDone(saved));
}

}  // namespace
