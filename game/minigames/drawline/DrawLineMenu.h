#pragma once

#include "engine/core/Component.h"

namespace ScenesScripts::MiniGame::DrawLine {

/// The puzzle's start menu: pick a level, or go back to the lobby.
class DrawLineMenu : public engine::Component {
public:
    /// Puts level 1 … LevelCount on the canvas "MainCanvas" and closes the menu.
    void Button_Click_Level(int level);
    void Button_Click_Quit();
};

}  // namespace ScenesScripts::MiniGame::DrawLine
