/*
 * Passes a fresh press of Space or the up arrow on to the jump button, provided a run was already
 * going on in the previous frame.
 */
#include "game/minigames/runner/JumpKeyboard.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {

void JumpKeyboard::Update() {
    const bool running = MiniGameRunStruct_Jump::GameState && m_wasRunning;
    // Stored ahead of the early return, so the flag also drops once a run has ended.
    m_wasRunning = MiniGameRunStruct_Jump::GameState;
    if (!running) return;
    using engine::Input;
    using engine::KeyCode;
    if (!Input::GetKeyDown(KeyCode::Space) && !Input::GetKeyDown(KeyCode::UpArrow)) return;
    if (engine::Button* button = jumpButton.TryGet()) button->Press();
}

}  // namespace ScenesScripts::MiniGame::Jump
