/*
 * Switches the shared run state, and for a full start first resets the speed and wakes her
 * animator, which the scene builds disabled and a hit disables again.
 */
#include "game/minigames/runner/MiniGame_JumpCore.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/minigames/runner/JumpPaths.h"
#include "game/minigames/runner/MiniGameRunStruct_Jump.h"

namespace ScenesScripts::MiniGame::Jump {

void MiniGame_JumpCore::Set_GameState_Jump(bool stateValue) {
    if (stateValue) {
        MiniGameRunStruct_Jump::GameSpeed = MiniGameRunStruct_Jump::GameInit_Speed;
        engine::GameObject* player = engine::GameObject::Find(JumpPaths::Player);
        engine::Animator* animator = player ? player->GetComponent<engine::Animator>() : nullptr;
        if (animator) {
            // Enabled before Play, as she stands frozen between runs.
            animator->SetEnabled(true);
            animator->Play("walk");
        } else {
            // Only the animation is lost here; the run still starts.
            engine::Debug::LogError(std::string("The run starts without her animation: no Animator on ") +
                                    JumpPaths::Player);
        }
    }
    // Set last, so whatever polls the state finds the speed already reset.
    MiniGameRunStruct_Jump::GameState = stateValue;
}

void MiniGame_JumpCore::Set_GameState_Jump_static(bool stateValue) {
    MiniGameRunStruct_Jump::GameState = stateValue;
}

}  // namespace ScenesScripts::MiniGame::Jump
