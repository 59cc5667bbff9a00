#pragma once

#include "game/minigames/match3/BoardAnalysis.h"

namespace match3test {

using ScenesScripts::MiniGame::XiaoXiaoLe::FruitTypeGrid;
using ScenesScripts::MiniGame::XiaoXiaoLe::GlobalDef;

/// Six kinds along the diagonals: no run, and no swap of two neighbours makes one.
inline FruitTypeGrid DeadBoard() {
    FruitTypeGrid types{};
    for (int row = 0; row < GlobalDef::ROW_COUNT; ++row)
        for (int column = 0; column < GlobalDef::COLUM_COUNT; ++column)
            types[row][column] = (row + column) % 6;
    return types;
}

/// The dead board with one way out in its top row: the fruit at (8, 2) swapped with its right
/// neighbour lines up three.
inline FruitTypeGrid LiveBoard() {
    FruitTypeGrid types = DeadBoard();
    types[8][0] = types[8][1] = types[8][3] = 5;
    return types;
}

}  // namespace match3test
