#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace ScenesScripts::Lobby {

/// The mini-game menu ("GameObject/Scene/UIMain/GameCanvas"): each game button carries the
/// name of its game's scene.
class GameCanvasManager : public engine::Component {
public:
    /// The scene names of the menu's games (the buttons carry their names themselves).
    static inline const std::vector<std::string> GameNames{"FocusClock", "XiaoXiaoLe", "DuiGaoGao",
                                                           "MusicGame", "Jump"};

    /// Switches to the game's scene behind the loading screen; a game this version does
    /// not have gets the notice for features not offered yet instead.
    void Button_Click_OpenGame(std::string_view sceneName);
    /// Removes the menu.
    void Button_Click_Close();
};

}  // namespace ScenesScripts::Lobby
