/*
 * Plays the match-three board on known layouts and checks removal, falling, swapping, cascades and
 * reshuffling. Each fixture test starts from an endless game whose fruits were overwritten with a
 * live board, then writes its own layout where it needs one and starts a match pass or drags with
 * the pointer. A grid of fruit pointers taken beforehand identifies the objects after the board
 * has moved them to other cells. Cell indices change at once while positions slide there over
 * time, so the tests check the two separately. Row 0 is the bottom row and row 8 the top.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/input/InputSystem.h"
#include "game/minigames/match3/EventDef.h"
#include "game/minigames/match3/EventDispatcher.h"
#include "game/minigames/match3/GlobalDef.h"
#include "game/minigames/match3/Resolution.h"
#include "tests/game/minigames/match3/Match3Fixture.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {
namespace {

using match3test::DeadBoard;
using match3test::LiveBoard;

/// Counts the selections the board is told of.
class SelectionProbe : public engine::Component {
public:
    int selections = 0;
    void OnSelected(const EventArgs&) { ++selections; }

protected:
    // The handler removed in OnDestroy is built anew; it matches this one because the dispatcher
    // compares component and method.
    void Awake() override {
        EventDispatcher::instance().Regist(EventDef::EVENT_FRUIT_SELECTED,
                                           MyEventHandler(*this, &SelectionProbe::OnSelected));
    }
    void OnDestroy() override {
        EventDispatcher::instance().UnRegist(EventDef::EVENT_FRUIT_SELECTED,
                                             MyEventHandler(*this, &SelectionProbe::OnSelected));
    }
};

class FruitSpawnerTest : public ::testing::Test, protected match3test::Match3Fixture {
protected:
    // The random fruits of a new game are replaced by a fixed board without delay, so that no test
    // depends on what was dealt.
    void SetUp() override {
        EnterScene();
        board = &StartEndless();
        SetTypes(*board, LiveBoard());
        harness.Step();
    }
    /// The cell each fruit object sits in, and its kind.
    std::vector<std::vector<FruitItem*>> Grid() const {
        std::vector<std::vector<FruitItem*>> grid;
        for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
            grid.emplace_back();
            for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column)
                grid.back().push_back(board->GetFruitItem(row, column));
        }
        return grid;
    }
    // Compares where the fruit is drawn, not its row and column fields, so it fails while a slide
    // is still under way. Depth is ignored.
    static bool At(const FruitItem& item, int row, int column) {
        const engine::Vector3 centre = GlobalDef::CellCentre(row, column);
        const engine::Vector3 position = item.transform().localPosition();
        return std::fabs(position.x - centre.x) < 1e-3f && std::fabs(position.y - centre.y) < 1e-3f;
    }
    int Score() const { return GamePanel::m_totalScore; }

    FruitSpawner* board = nullptr;
};

TEST_F(FruitSpawnerTest, AHorizontalRunOfFiveRemovesAllFiveAndScoresFifty) {
    FruitTypeGrid types = LiveBoard();
    for (int column = 0; column < 5; ++column) types[0][column] = 0;
    SetTypes(*board, types);
    const auto grid = Grid();
    const int before = Score();
    board->StartAutoMatch();
    // No frame has run since the call, so removal and scoring happen inside StartAutoMatch itself:
    // five fruits at 10 points each.
    EXPECT_EQ(Score(), before + 50);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(static_cast<bool>(grid[0][column]->fruitSpriteObj), column >= 5) << "column " << column;
}

// The fruits trade cells twice. At the drag the indices change and a 0.3 s slide begins; with no
// run found, the indices change back and a second slide of the same length returns the pictures.
TEST_F(FruitSpawnerTest, ASwapWithoutARunSlidesThereAndBackAndLeavesTheBoardAsItWas) {
    const auto grid = Grid();
    FruitItem& moved = *grid[4][3];
    FruitItem& other = *grid[4][4];
    const int before = Score();
    pointer.MoveTo(WindowPixelOf(moved));
    pointer.Press();
    pointer.MoveTo(WindowPixelOf(moved) + engine::Vector2{CellPixels(), 0});
    EXPECT_EQ(board->GetFruitItem(4, 4), &moved) << "the swap starts at the drag";
    harness.RunFor(0.3 + 0.005);
    // Just past 0.3 s the pictures still stand on the swapped cells although the indices have
    // already turned back.
    EXPECT_TRUE(At(moved, 4, 4));
    EXPECT_TRUE(At(other, 4, 3));
    EXPECT_EQ(board->GetFruitItem(4, 3), &moved) << "and turns back after 0.3 s";
    harness.RunFor(0.3);
    pointer.Release();
    EXPECT_TRUE(At(moved, 4, 3));
    EXPECT_TRUE(At(other, 4, 4));
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(board->FruitTypes(), LiveBoard());
    EXPECT_EQ(Score(), before);
}

TEST_F(FruitSpawnerTest, EqualDeltasKeepTheSelectionAndDragsOffTheBoardClearIt) {
    const auto grid = Grid();
    board->m_curSelectFruit = grid[4][3];
    // Equal horizontal and vertical movement names no direction, so no swap starts and the fruit
    // stays selected for a later, clearer move.
    board->m_fingerMoveX = board->m_fingerMoveY = 0.5f;
    board->OnFruitMove();
    EXPECT_EQ(board->m_curSelectFruit.TryGet(), grid[4][3]);
    EXPECT_EQ(board->runningRoutines(), 0);

    // One fruit per edge, dragged outwards. Window y grows downwards while rows grow upwards, so
    // (0, -1) takes the top row 8 off the board and (0, 1) the bottom row 0.
    const struct {
        int row, column;
        engine::Vector2 drag;  // window pixels, y down
    } offBoard[] = {{8, 3, {0, -1}}, {0, 3, {0, 1}}, {4, 0, {-1, 0}}, {4, 6, {1, 0}}};
    for (const auto& edge : offBoard) {
        SCOPED_TRACE(testing::Message() << "row " << edge.row << " column " << edge.column);
        FruitItem& item = *grid[edge.row][edge.column];
        pointer.MoveTo(WindowPixelOf(item));
        pointer.Press();
        EXPECT_EQ(board->m_curSelectFruit.TryGet(), &item);
        pointer.MoveTo(WindowPixelOf(item) + edge.drag * CellPixels());
        EXPECT_FALSE(board->m_curSelectFruit);
        EXPECT_EQ(board->runningRoutines(), 0);
        pointer.Release();
    }
    EXPECT_EQ(Grid(), grid);
}

TEST_F(FruitSpawnerTest, ARowAndAColumnRunAtOnceGoRowFirstAndTheColumnInTheCascade) {
    FruitTypeGrid types = LiveBoard();
    // The row run lies in columns 1 to 3 and the column run in column 5, so the fall after the
    // first removal does not move the second run.
    types[2][1] = types[2][2] = types[2][3] = 0;
    types[4][5] = types[5][5] = types[6][5] = 0;
    SetTypes(*board, types);
    const auto grid = Grid();
    board->StartAutoMatch();
    for (int column = 1; column <= 3; ++column) EXPECT_FALSE(grid[2][column]->fruitSpriteObj);
    for (int row = 4; row <= 6; ++row) EXPECT_TRUE(grid[row][5]->fruitSpriteObj) << "row " << row;
    // Long enough for the removal, the refill and the next match pass, which then finds the
    // column.
    harness.RunFor(0.2 + 0.6 + 0.02);
    for (int row = 4; row <= 6; ++row) EXPECT_FALSE(grid[row][5]->fruitSpriteObj) << "row " << row;
}

TEST_F(FruitSpawnerTest, AFallThatLinesUpThreeClearsThemInACascade) {
    FruitTypeGrid types = LiveBoard();
    // Once the three 5s go, the 2s at (1, 1) and (1, 2) drop to row 0 beside the 2 at (0, 3) and
    // form the second run.
    types[0][0] = types[0][1] = types[0][2] = 5;
    types[1][1] = types[1][2] = types[0][3] = 2;
    SetTypes(*board, types);
    // Swapping the first run for three different kinds shows that the layout has no other run, so
    // the later removals can only come from the fall.
    ASSERT_FALSE(HasRun([&] {
        FruitTypeGrid withoutFirst = types;
        withoutFirst[0][0] = 10, withoutFirst[0][1] = 11, withoutFirst[0][2] = 12;
        return withoutFirst;
    }()));
    const auto grid = Grid();
    const int before = Score();
    board->StartAutoMatch();
    EXPECT_EQ(Score(), before + 30);
    harness.RunFor(0.2 + 0.6 + 0.02);
    // The fallen pair and the fruit beside them made the second run.
    EXPECT_FALSE(grid[1][1]->fruitSpriteObj);
    EXPECT_FALSE(grid[1][2]->fruitSpriteObj);
    EXPECT_FALSE(grid[0][3]->fruitSpriteObj);
    // A lower bound: the two runs give 60, and the new fruits are random and may add more.
    EXPECT_GE(Score(), before + 60);
    ASSERT_TRUE(harness.RunUntil([&] { return board->runningRoutines() == 0; }, 20));
    EXPECT_FALSE(HasRun(board->FruitTypes())) << testing::PrintToString(board->FruitTypes());
}

TEST_F(FruitSpawnerTest, TwoRemovedFruitsOfAColumnReturnInTheTopTwoRowsAboveTheShiftedSurvivors) {
    FruitTypeGrid types = LiveBoard();
    // Two runs on top of each other, so columns 0 to 2 each lose their bottom two fruits in the
    // same pass.
    types[0][0] = types[0][1] = types[0][2] = 5;
    types[1][0] = types[1][1] = types[1][2] = 0;
    SetTypes(*board, types);
    const auto grid = Grid();
    board->StartAutoMatch();
    harness.RunFor(0.2 + 0.01);
    for (int column = 0; column <= 2; ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        for (int row = 2; row < GlobalDef::ROW_COUNT; ++row) {
            // Survivors drop by the two removed below them: the fruit from row 5 is now in row 3.
            // The indices are already final here, while the pictures still need the 0.31 s further
            // down.
            EXPECT_EQ(grid[row][column]->rowIndex, row - 2);
            EXPECT_EQ(board->GetFruitItem(row - 2, column), grid[row][column]);
        }
        // Removed objects are reused and not replaced. They keep their order, the one from row 0
        // going to row 7 and the one from row 1 to row 8.
        EXPECT_EQ(board->GetFruitItem(7, column), grid[0][column]);
        EXPECT_EQ(board->GetFruitItem(8, column), grid[1][column]);
        EXPECT_TRUE(grid[0][column]->fruitSpriteObj) << "a reused fruit has a new picture";
    }
    harness.RunFor(0.31);
    for (int column = 0; column <= 2; ++column) {
        EXPECT_TRUE(At(*grid[0][column], 7, column));
        EXPECT_TRUE(At(*grid[1][column], 8, column));
        EXPECT_TRUE(At(*grid[2][column], 0, column));
    }
}

TEST_F(FruitSpawnerTest, AFruitWithAPictureKeepsItAndItsKind) {
    FruitItem& item = *board->GetFruitItem(3, 3);
    const engine::GameObject* picture = item.fruitSpriteObj.TryGet();
    const int kind = item.fruitType;
    // The requested kind always differs from the present one, so an overwrite would show in the
    // kind, the picture pointer or a second child.
    item.CreateFruitBg((kind + 1) % 6, board->fruitTemplates[static_cast<std::size_t>((kind + 1) % 6)]);
    EXPECT_EQ(item.fruitType, kind);
    EXPECT_EQ(item.fruitSpriteObj.TryGet(), picture);
    EXPECT_EQ(item.transform().childCount(), 1);
}

TEST_F(FruitSpawnerTest, SixRemovalSoundsCycleAndTheSeventhIsTheFirstAgain) {
    // The counter is static and moves with every removal, so it is set to a known start. It is
    // read before each removal, as the number of the sound about to play.
    FruitItem::AudioCount = 1;
    std::vector<int> played;
    const auto grid = Grid();
    for (int i = 0; i < 7; ++i) {
        played.push_back(FruitItem::AudioCount);
        grid[8][i]->DestroyFruitBg();
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
    ASSERT_TRUE(FruitItem::Clip_Xiao);
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE((*FruitItem::Clip_Xiao)[n]) << "xiao" << n;
    // Sounds are numbered from 1, so slot 0 stays empty.
    EXPECT_FALSE((*FruitItem::Clip_Xiao)[0]);
}

TEST_F(FruitSpawnerTest, ATouchAlsoReportedAsAMousePressSelectsOnceAndItsDragSwaps) {
    auto& probe =
        harness.engine().scenes().GetActiveScene().CreateRoot("Probe").AddComponent<SelectionProbe>();
    const auto grid = Grid();
    FruitItem& item = *grid[4][3];
    const engine::Vector2 at = WindowPixelOf(item);
    engine::InputQueue& input = engine::InputSystem::Of(harness.engine()).queue();
    // What the window reports for one finger: the touch, and the mouse events made up from it.
    input.TouchDown(3, at);
    // Both reports reach the queue before the same frame, as they do for a real finger. The board
    // has to treat them as one press, or the fruit would be selected twice.
    input.PointerMoved(at);
    input.ButtonDown(0);
    harness.Step();
    EXPECT_EQ(probe.selections, 1);
    EXPECT_EQ(board->m_curSelectFruit.TryGet(), &item);
    // Up in the window is a smaller y, and up on the board is a higher row, so the fruit from row
    // 4 lands in row 5.
    const engine::Vector2 to = at + engine::Vector2{0, -CellPixels()};
    input.TouchMoved(3, to);
    input.PointerMoved(to);
    harness.Step();
    EXPECT_EQ(board->GetFruitItem(5, 3), &item) << "a drag upwards swaps with the fruit above";
    input.TouchUp(3, to);
    input.ButtonUp(0);
    harness.Step();
    EXPECT_EQ(probe.selections, 1);
}

TEST_F(FruitSpawnerTest, ABoardWithoutAPossibleSwapIsShuffledWithTheSameFruitsAndANotice) {
    SetTypes(*board, DeadBoard());
    const auto grid = Grid();
    // Pointers, so the comparison below shows that the fruits were moved and not made again.
    std::set<FruitItem*> objects;
    for (const auto& row : grid) objects.insert(row.begin(), row.end());
    const int score = Score();
    board->StartAutoMatch();
    EXPECT_EQ(board->reshuffleCount(), 1);
    // The game goes on as it was: a shuffle scores nothing and ends nothing.
    EXPECT_EQ(Score(), score);
    EXPECT_TRUE(XiaoLeManager::IsGaming);
    // The new indices are set at once; the wait lets the pictures reach their cells before At
    // checks them.
    harness.RunFor(0.35);
    std::set<FruitItem*> after;
    std::vector<int> kinds, kindsBefore;
    const FruitTypeGrid dead = DeadBoard();
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
            FruitItem& item = *board->GetFruitItem(row, column);
            after.insert(&item);
            EXPECT_EQ(item.rowIndex, row);
            EXPECT_EQ(item.columIndex, column);
            EXPECT_TRUE(At(item, row, column));
            kinds.push_back(item.fruitType);
            kindsBefore.push_back(dead[row][column]);
        }
    }
    std::sort(kinds.begin(), kinds.end());
    std::sort(kindsBefore.begin(), kindsBefore.end());
    // Nine rows of seven. Equal sets also mean that no fruit sits in two cells, since a duplicate
    // would push another one out.
    EXPECT_EQ(after, objects) << "the same 63 fruits";
    EXPECT_EQ(kinds, kindsBefore);
    EXPECT_FALSE(HasRun(board->FruitTypes()));
    EXPECT_TRUE(HasPossibleSwap(board->FruitTypes()));
    const std::vector<std::string> notices = IslandTexts();
    EXPECT_NE(std::find(notices.begin(), notices.end(), "没有能交换的水果了，重新摆一摆！"), notices.end());
    // A board that still has a swap is left as it is.
    board->StartAutoMatch();
    EXPECT_EQ(board->reshuffleCount(), 1);
}

TEST_F(FruitSpawnerTest, SwapsDraggedWhileCascadesRunKeepEveryFruitInItsOwnCell) {
    // A fixed seed, so repeated runs of the same build draw the same cells.
    std::mt19937 random(4);
    // The drags do not wait for the board to settle, so many of them fall into a running slide or
    // cascade. Some point off the board, which must also leave the grid intact.
    for (int drag = 0; drag < 120; ++drag) {
        const int row = std::uniform_int_distribution<int>(0, 8)(random);
        const int column = std::uniform_int_distribution<int>(0, 6)(random);
        const engine::Vector2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const engine::Vector2 from = WindowPixelOf(*board->GetFruitItem(row, column));
        pointer.Drag(from, from + directions[drag % 4] * CellPixels(), 2);
    }
    ASSERT_TRUE(harness.RunUntil([&] { return board->runningRoutines() == 0; }, 60));
    // Lets the last slides finish, since a picture still on its way would fail the position check.
    harness.RunFor(0.4);
    std::set<FruitItem*> items;
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row) {
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column) {
            FruitItem* item = board->GetFruitItem(row, column);
            ASSERT_NE(item, nullptr);
            items.insert(item);
            EXPECT_EQ(item->rowIndex, row);
            EXPECT_EQ(item->columIndex, column);
            EXPECT_TRUE(At(*item, row, column));
            EXPECT_TRUE(item->fruitSpriteObj) << "row " << row << " column " << column << " lost its picture";
        }
    }
    // Every cell holds a fruit and all 63 differ, so overlapping swaps neither lost one nor put it
    // in two places.
    EXPECT_EQ(items.size(), 63u);
    EXPECT_FALSE(HasRun(board->FruitTypes()));
}

// Below a width to height ratio of 9:16 the scale is the ratio divided by 0.5625, and otherwise it
// is 1. For 1080 by 2400 that is 0.45 / 0.5625 = 0.8; 720 by 1280 is exactly 9:16 and keeps 1, as
// does the wider 1080 by 1350.
TEST(ResolutionTest, ScreensNarrowerThanNineBySixteenShrinkTheBoard) {
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1080, 2400, 0.8f}, {720, 1280, 1}, {1080, 1920, 1}, {1920, 1080, 1}, {1080, 1350, 1}};
    for (const auto& screen : cases) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        engine::testing::Harness harness;
        // The size is set before the scene loads, so the component already finds it when it
        // starts. Each case has its own harness for that reason.
        harness.engine().display() = {screen.width, screen.height};
        harness.engine().scenes().Register(
            {"Fit", [](engine::Scene& scene) { scene.CreateRoot("Carrier").AddComponent<Resolution>(); }});
        harness.engine().scenes().LoadScene("Fit");
        harness.Step();
        const engine::Vector3 scale = harness.Require("Carrier").transform().localScale();
        EXPECT_NEAR(scale.x, screen.scale, 1e-5f);
        EXPECT_NEAR(scale.y, screen.scale, 1e-5f);
        // The board is flat, so the depth scale stays untouched.
        EXPECT_EQ(scale.z, 1);
    }
}

}  // namespace
}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
