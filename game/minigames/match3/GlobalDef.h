#pragma once

#include "engine/core/Math.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The board's measures: rows counted from the bottom, columns from the left.
struct GlobalDef {
    static constexpr int ROW_COUNT = 9;
    static constexpr int COLUM_COUNT = 7;
    static constexpr float CELL_SIZE = 0.9f;

    /// The centre of a cell in the board root's space; row ROW_COUNT (one above the top) is where
    /// new fruits enter.
    static constexpr engine::Vector3 CellCentre(int rowIndex, int columIndex) {
        return {(static_cast<float>(columIndex) - COLUM_COUNT / 2.0f) * CELL_SIZE + CELL_SIZE / 2,
                (static_cast<float>(rowIndex) - ROW_COUNT / 2.0f) * CELL_SIZE + CELL_SIZE / 2, 0};
    }
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
