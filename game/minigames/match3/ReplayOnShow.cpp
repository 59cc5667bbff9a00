/*
 * Plays the configured state whenever the component is enabled; an object without an Animator is
 * left alone.
 */
#include "game/minigames/match3/ReplayOnShow.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

void ReplayOnShow::OnEnable() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
