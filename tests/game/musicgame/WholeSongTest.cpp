// A shipped song played through from the list to the result, headless on the manual clock, with the
// real scene and pointer: once tapping every food, once tapping none.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Resources.h"
#include "engine/testing/Pointer.h"
#include "game/musicgame/MusicBeat.h"
#include "tests/game/musicgame/MusicGameFixture.h"

namespace ScenesScripts::MusicGame {
namespace {

class WholeSongTest : public ::testing::Test, protected musicgame_test::MusicGameFixture {
protected:
    /// The beats of the first shipped song.
    std::size_t ShippedBeats() {
        return ParseBeatMap(
                   harness.engine().resources().Load<engine::TextAsset>(MusicGamePaths::BeatMap("1"))->text)
            .size();
    }
    // Each pass either clicks one food without running a frame or, when none can be reached, runs
    // exactly one frame. Foods reachable at the same moment are therefore clicked one after
    // another before game time moves on. A failed ASSERT leaves only this helper; the checks of
    // the calling test still run.
    void PlayToTheEnd(bool tapEveryFood) {
        Enter();
        Play("1");
        taps = 0;
        std::int64_t score = 0;
        while (!Open("OverCanvas")) {
            // Bounds the loop: if the result never opens, the test stops here instead of spinning
            // for ever.
            ASSERT_LT(Song().time(), Song().clip()->length() + 1) << "the game did not end with its song";
            FoodManager* reachable = nullptr;
            if (tapEveryFood) {
                // The scan does not stop at a hit, so of several reachable foods the last in the
                // list is clicked.
                for (FoodManager* food : Foods()) {
                    if (engine::testing::Pointer::ClickWouldReach(food->gameObject().Path()))
                        reachable = food;
                }
            }
            if (!reachable) {
                harness.Step();
                continue;
            }
            pointer.Click(reachable->gameObject());
            ++taps;
            // One tap is worth 100 to 149 points: going from 250 to 380 adds 130 and passes.
            ASSERT_GE(MusicGameManager::Score - score, 100) << "tap " << taps;
            ASSERT_LE(MusicGameManager::Score - score, 149) << "tap " << taps;
            score = MusicGameManager::Score;
        }
        harness.RunFor(0.5);
        EXPECT_EQ(TextOf("OverCanvas/Popup/ScoreText"), std::to_string(MusicGameManager::Score) + " 分");
    }

    int taps = 0;
};

TEST_F(WholeSongTest, EveryFoodTappedScoresEveryBeat) {
    const std::size_t beats = ShippedBeats();
    // Keeps the checks below from passing on nothing: with 0 beats, 0 taps and a score of 0 would
    // satisfy them all.
    ASSERT_GT(beats, 60u);
    PlayToTheEnd(true);
    EXPECT_EQ(static_cast<std::size_t>(taps), beats);
    EXPECT_GE(MusicGameManager::Score, 100 * static_cast<std::int64_t>(beats));
    EXPECT_LE(MusicGameManager::Score, 149 * static_cast<std::int64_t>(beats));
}

TEST_F(WholeSongTest, NoFoodTappedScoresNothingAndEveryFoodGoesByItself) {
    PlayToTheEnd(false);
    EXPECT_EQ(MusicGameManager::Score, 0);
    EXPECT_EQ(taps, 0);
    // Foods may still be under way when the result opens, so the game runs on before the scene is
    // searched.
    harness.RunFor(2);
    EXPECT_TRUE(Foods().empty());
}

}  // namespace
}  // namespace ScenesScripts::MusicGame
