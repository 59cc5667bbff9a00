#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/minigames/match3/GlobalDef.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The fruit kinds of a board, `types[row][column]`, row 0 at the bottom.
using FruitTypeGrid = std::array<std::array<int, GlobalDef::COLUM_COUNT>, GlobalDef::ROW_COUNT>;

/// Whether three or more equal kinds lie in a straight line of a row or a column.
bool HasRun(const FruitTypeGrid& types);

/// Whether some swap of two neighbours would make a run.
bool HasPossibleSwap(const FruitTypeGrid& types);

/// New places for the same fruits: `order[row][column]` is the cell (row * COLUM_COUNT + column)
/// whose fruit moves there. The new board has no run and at least one possible swap. `random(n)`
/// picks a whole number in 0 … n − 1. Nothing when no arrangement of these fruits is found (too
/// few kinds to avoid runs).
std::optional<FruitTypeGrid> ArrangeWithoutRuns(const FruitTypeGrid& types,
                                                const std::function<int(int)>& random);

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
