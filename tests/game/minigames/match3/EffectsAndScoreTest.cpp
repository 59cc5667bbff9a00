/*
 * Checks what the player sees and hears of around the board: removal effects and their pools,
 * milestone notices, the score line, and the reset after leaving a game. Each test enters the
 * scene first and then, where it needs a running game, starts an endless one. Scores are written
 * straight into the static total and the following frames show how the panel reacts. Effects are
 * counted both as active objects under the effect root and as idle entries in the spawner's pools.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "game/minigames/match3/EffectSpawner.h"
#include "tests/game/minigames/match3/Match3Fixture.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {
namespace {

using match3test::LiveBoard;

class EffectsAndScoreTest : public ::testing::Test, protected match3test::Match3Fixture {
protected:
    void SetUp() override { EnterScene(); }
    EffectSpawner& Effects() { return *harness.Require("EffectRoot").GetComponent<EffectSpawner>(); }
    /// Effects of the kind on show now.
    int Showing(const char* name) {
        int showing = 0;
        engine::GameObject& root = harness.Require("EffectRoot");
        for (std::size_t i = 0; i < root.childCount(); ++i)
            if (root.GetChild(i).name() == name && root.GetChild(i).activeSelf()) ++showing;
        return showing;
    }
    std::vector<std::string> ShownScores() {
        std::vector<std::string> texts;
        for (auto* label : harness.Require("EffectRoot").GetComponentsInChildren<engine::TextMesh>())
            texts.push_back(label->text());
        return texts;
    }
};

TEST_F(EffectsAndScoreTest, EightRemovalsShowEightOfEachEffectWhichWaitInTheirPoolsAfterFinish) {
    FruitSpawner& board = StartEndless();
    EffectSpawner& effects = Effects();
    const int burstsBefore = effects.disappearEffectsMade(), labelsBefore = effects.scoreEffectsMade();
    // With nothing on show at the start, effects made earlier are free for reuse, which the counts
    // below depend on.
    ASSERT_EQ(Showing("DisappearEffect"), 0);
    FruitTypeGrid types = LiveBoard();
    // Two separate rows of four give eight removals in one pass.
    for (int column = 0; column < 4; ++column) types[0][column] = 2, types[2][column] = 4;
    SetTypes(board, types);
    board.StartAutoMatch();
    harness.Step();
    EXPECT_EQ(Showing("DisappearEffect"), 8);
    EXPECT_EQ(Showing("ScoreEffect"), 8);
    EXPECT_EQ(ShownScores(), std::vector<std::string>(8, "10"));
    const int burstsMade = effects.disappearEffectsMade(), labelsMade = effects.scoreEffectsMade();
    // New effects are made just for the shortfall: with 3 made before, the total rises to 8; with
    // 10 it stays at 10.
    EXPECT_EQ(burstsMade, std::max(burstsBefore, 8));
    EXPECT_EQ(labelsMade, std::max(labelsBefore, 8));

    ASSERT_TRUE(harness.RunUntil([&] { return board.runningRoutines() == 0; }, 20));
    // The routines of the board can end while the last effects still play, so they get another
    // second to return to their pools.
    harness.RunFor(1);
    EXPECT_EQ(Showing("DisappearEffect"), 0);
    const int idle = static_cast<int>(effects.m_disappearEffectPool.size());
    EXPECT_EQ(idle, effects.disappearEffectsMade()) << "every burst is back in its pool";
    EXPECT_EQ(static_cast<int>(effects.m_scoreEffectPool.size()), effects.scoreEffectsMade());
    // At least 8 and not exactly 8, because new fruits may line up and set off further removals.
    EXPECT_GE(idle, 8);

    // Three more reuse idle ones; the pools never shrink.
    const int madeBefore = effects.disappearEffectsMade();
    types = LiveBoard();
    types[4][0] = types[4][1] = types[4][2] = 0;
    SetTypes(board, types);
    board.StartAutoMatch();
    EXPECT_EQ(effects.disappearEffectsMade(), madeBefore);
    // Read before another frame runs: the three bursts leave the pool within the StartAutoMatch
    // call itself.
    EXPECT_EQ(static_cast<int>(effects.m_disappearEffectPool.size()), idle - 3);
    harness.RunFor(1);
    EXPECT_GE(static_cast<int>(effects.m_disappearEffectPool.size()), idle);
}

// One notice is shown per frame even when the score passes several marks at once. Going from 900
// to 2100 passes 1000 and 2000, so the first frame shows one, the second frame the other, and the
// third adds nothing.
TEST_F(EffectsAndScoreTest, AJumpPastTwoMilestonesShowsThemOnSuccessiveFrames) {
    StartEndless();
    GamePanel::m_totalScore = 900;
    harness.Step();
    // Counted after the frame at 900, so notices already on the island do not affect the
    // differences below.
    const std::size_t before = IslandTexts().size();
    GamePanel::m_totalScore = 2100;
    harness.Step();
    std::vector<std::string> shown = IslandTexts();
    ASSERT_EQ(shown.size(), before + 1);
    EXPECT_EQ(shown.back(), "1000分大关！");
    harness.Step();
    shown = IslandTexts();
    ASSERT_EQ(shown.size(), before + 2);
    EXPECT_EQ(shown.back(), "恭喜来到2000分！");
    harness.Step();
    EXPECT_EQ(IslandTexts().size(), before + 2);
}

TEST_F(EffectsAndScoreTest, TheTimeLineShowsMinutesAndSecondsWithoutTheHours) {
    EXPECT_EQ(GamePanel::ScoreLine(0, 0), "得分：0 \n时长：0分0秒");
    // 4520.7 seconds are 1 hour, 15 minutes and 20.7 seconds. The hour is dropped and the fraction
    // is cut off, not rounded to 21.
    EXPECT_EQ(GamePanel::ScoreLine(120, 75 * 60 + 20.7), "得分：120 \n时长：15分20秒");
    StartEndless();
    // Starting the clock here keeps the time spent entering the scene out of the expected 15:20.
    GamePanel::IntiTime = GamePanel::Now();
    harness.StepBy(75 * 60 + 20);
    harness.Step();
    const std::string line =
        harness.Require("MainCanvas/GameBoard/TotalScore").GetComponent<engine::Text>()->text();
    EXPECT_NE(line.find("时长：15分20秒"), std::string::npos) << line;
}

TEST_F(EffectsAndScoreTest, LeavingAnEndlessGameEndsItSoTheNextVisitStartsAtTheModePanel) {
    StartEndless();
    // The total is static and outlives the scene. 1230 lies past the first milestone, so a total
    // that was not reset would show up as a notice on the next visit.
    GamePanel::m_totalScore = 1230;
    ASSERT_TRUE(XiaoLeManager::IsGaming);
    pointer.Click("MainCanvas/Button_Close");
    ASSERT_TRUE(harness.RunUntil(
        [&] { return harness.engine().scenes().GetActiveScene().name() == "Game-Lobby"; }, 10));
    EnterScene();
    EXPECT_FALSE(XiaoLeManager::IsGaming);
    EXPECT_EQ(GamePanel::m_totalScore, 0);
    EXPECT_FALSE(harness.Require("MainCanvas").FindDescendant("GameBoard")->activeSelf());
    harness.Step(3);
    EXPECT_TRUE(IslandTexts().empty()) << "no milestone of the old score fires again";
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
