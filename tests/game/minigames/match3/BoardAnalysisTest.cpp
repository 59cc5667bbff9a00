/*
 * Checks the board searches on plain grids of kinds, with no scene or fruit objects. A dead board,
 * which has neither a run nor a swap that makes one, is the base; the tests write a few cells of
 * another kind into copies of it, or have it rearranged and search the result again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "game/minigames/match3/BoardAnalysis.h"
#include "tests/game/minigames/match3/Match3Boards.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {
namespace {

// Sorting drops the positions, so two boards compare equal exactly when they hold the same number
// of each kind.
std::vector<int> Kinds(const FruitTypeGrid& types) {
    std::vector<int> kinds;
    for (const auto& row : types) kinds.insert(kinds.end(), row.begin(), row.end());
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

TEST(BoardAnalysisTest, RunsAndPossibleSwaps) {
    const FruitTypeGrid dead = match3test::DeadBoard();
    EXPECT_FALSE(HasRun(dead));
    EXPECT_FALSE(HasPossibleSwap(dead));

    FruitTypeGrid row = dead;
    row[4][2] = row[4][3] = row[4][4] = 9;
    EXPECT_TRUE(HasRun(row));
    FruitTypeGrid column = dead;
    column[6][5] = column[7][5] = column[8][5] = 9;
    EXPECT_TRUE(HasRun(column));

    // Two in a row with a third one cell off: one swap makes the run.
    FruitTypeGrid almost = dead;
    // The gap is cell (0, 2): swapping it with the 9 at (1, 2) completes row 0.
    almost[0][0] = almost[0][1] = 9;
    almost[1][2] = 9;
    EXPECT_FALSE(HasRun(almost));
    EXPECT_TRUE(HasPossibleSwap(almost));
}

TEST(BoardAnalysisTest, ANewArrangementKeepsTheFruitsHasNoRunAndLeavesASwap) {
    std::mt19937 random(5);
    // Gives an index from 0 to n - 1. The generator is captured by reference, so successive picks
    // advance it.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const FruitTypeGrid dead = match3test::DeadBoard();
    const std::optional<FruitTypeGrid> order = ArrangeWithoutRuns(dead, pick);
    ASSERT_TRUE(order);
    FruitTypeGrid moved{};
    std::vector<int> sources;
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
            // Each entry is the source cell as one number, row * COLUM_COUNT + column. With 7
            // columns, 17 means row 2, column 3.
            const int from = (*order)[row][column];
            sources.push_back(from);
            moved[row][column] = dead[from / GlobalDef::COLUM_COUNT][from % GlobalDef::COLUM_COUNT];
        }
    }
    std::sort(sources.begin(), sources.end());
    EXPECT_EQ(std::adjacent_find(sources.begin(), sources.end()), sources.end()) << "a fruit placed twice";
    EXPECT_EQ(Kinds(moved), Kinds(dead));
    EXPECT_FALSE(HasRun(moved));
    EXPECT_TRUE(HasPossibleSwap(moved));

    // One kind alone cannot lie without a run.
    FruitTypeGrid oneKind{};
    EXPECT_FALSE(ArrangeWithoutRuns(oneKind, pick));
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
