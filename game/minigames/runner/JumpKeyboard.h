#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace ScenesScripts::MiniGame::Jump {

/// Space and the up arrow press the jump button while a run goes on, so they jump exactly
/// when a click on it would, from the frame after the run started.
class JumpKeyboard : public engine::Component {
public:
    engine::Ref<engine::Button> jumpButton;

protected:
    void Update() override;

private:
    // The key that started the run (Space on the menu's start) must not also jump.
    bool m_wasRunning = false;
};

}  // namespace ScenesScripts::MiniGame::Jump
