/*
 * Works on plain grids of kinds, so a board can be judged or rearranged before a fruit moves.
 * HasRun and the filling in ArrangeWithoutRuns share ClosesRun, which looks only backwards, while
 * HasPossibleSwap needs InRun, which looks both ways from a swapped cell. ArrangeWithoutRuns makes
 * random fillings until one has no run and passes HasPossibleSwap, or its attempts are used up.
 */
#include "game/minigames/match3/BoardAnalysis.h"

#include <utility>
#include <vector>

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

constexpr int kRows = GlobalDef::ROW_COUNT;
constexpr int kColumns = GlobalDef::COLUM_COUNT;

/// Whether the cell lies in a run along its row or its column.
bool InRun(const FruitTypeGrid& types, int row, int column) {
    const int type = types[row][column];
    int left = column, right = column;
    while (left > 0 && types[row][left - 1] == type) --left;
    while (right < kColumns - 1 && types[row][right + 1] == type) ++right;
    // The bounds are inclusive, so a difference of 2 means three cells: left 2 and right 4 cover
    // columns 2, 3 and 4.
    if (right - left >= 2) return true;
    int below = row, above = row;
    while (below > 0 && types[below - 1][column] == type) --below;
    while (above < kRows - 1 && types[above + 1][column] == type) ++above;
    return above - below >= 2;
}

/// Whether the cell, filled in order (rows from the bottom, columns from the left), closes a run
/// with the two cells before it in its row or its column.
bool ClosesRun(const FruitTypeGrid& types, int row, int column) {
    const int type = types[row][column];
    if (column >= 2 && types[row][column - 1] == type && types[row][column - 2] == type) return true;
    return row >= 2 && types[row - 1][column] == type && types[row - 2][column] == type;
}

}  // namespace

bool HasRun(const FruitTypeGrid& types) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Looking back from each cell is enough, since a run of three or more has a cell with
            // two equal ones before it.
            if (ClosesRun(types, row, column)) return true;
        }
    }
    return false;
}

bool HasPossibleSwap(const FruitTypeGrid& types) {
    FruitTypeGrid trial = types;
    const auto makesRun = [&](int row, int column, int otherRow, int otherColumn) {
        // Swapping equal kinds changes nothing, and without this test a run already on the board
        // would count as made by the swap.
        if (trial[row][column] == trial[otherRow][otherColumn]) return false;
        std::swap(trial[row][column], trial[otherRow][otherColumn]);
        const bool run = InRun(trial, row, column) || InRun(trial, otherRow, otherColumn);
        // Undone before returning, so the next pair is tried on the unchanged board.
        std::swap(trial[row][column], trial[otherRow][otherColumn]);
        return run;
    };
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Only the right and upper neighbours are tried, which meets each pair once.
            if (column + 1 < kColumns && makesRun(row, column, row, column + 1)) return true;
            if (row + 1 < kRows && makesRun(row, column, row + 1, column)) return true;
        }
    }
    return false;
}

std::optional<FruitTypeGrid> ArrangeWithoutRuns(const FruitTypeGrid& types,
                                                const std::function<int(int)>& random) {
    constexpr int kCells = kRows * kColumns;
    constexpr int kAttempts = 200;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Fill cell by cell from a bag of the fruits, taking at random one that closes no run.
        std::vector<int> bag(kCells);
        for (int cell = 0; cell < kCells; ++cell) bag[cell] = cell;
        FruitTypeGrid order{};
        FruitTypeGrid placed{};
        bool stuck = false;
        for (int cell = 0; cell < kCells && !stuck; ++cell) {
            const int row = cell / kColumns, column = cell % kColumns;
            const int left = static_cast<int>(bag.size());
            const int start = random(left);
            stuck = true;
            for (int step = 0; step < left; ++step) {
                // Tries the whole bag once from a random start: with 5 left and start 3, the picks
                // are 3, 4, 0, 1, 2.
                const int pick = (start + step) % left;
                const int from = bag[pick];
                placed[row][column] = types[from / kColumns][from % kColumns];
                if (ClosesRun(placed, row, column)) continue;
                order[row][column] = from;
                // The last entry fills the gap, so the bag stays compact; its order doesn't
                // matter.
                bag[pick] = bag.back();
                bag.pop_back();
                stuck = false;
                break;
            }
        }
        if (!stuck && HasPossibleSwap(placed)) return order;
    }
    return std::nullopt;
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
