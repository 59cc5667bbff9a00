#pragma once

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// The board's events. Arguments: SELECTED [the FruitItem*], DISAPPEAR [its world position,
/// engine::Vector3], ADD_SCORE [the points, int].
struct EventDef {
    static constexpr const char* EVENT_FRUIT_SELECTED = "EVENT_FRUIT_SELECTED";
    static constexpr const char* EVENT_FRUIT_DISAPPEAR = "EVENT_FRUIT_DISAPPEAR";
    static constexpr const char* EVENT_ADD_SCORE = "EVENT_ADD_SCORE";
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
