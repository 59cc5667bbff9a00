#pragma once

#include <string>

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// A score milestone: at `Score` points the notice `Name` shows.
struct GraceItem {
    int Score = 0;
    std::string Name;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
