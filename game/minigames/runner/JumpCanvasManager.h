#pragma once

#include "engine/core/Component.h"

namespace ScenesScripts::MiniGame::Jump {

/// The quit button of a canvas.
class JumpCanvasManager : public engine::Component {
public:
    /// Removes its own canvas and goes back to the lobby.
    void Button_Click_Quit();
};

}  // namespace ScenesScripts::MiniGame::Jump
