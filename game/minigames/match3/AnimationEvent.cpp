/*
 * Hands an animation's event string on to the callback, and drops events that name another
 * function or come while no callback is set.
 */
#include "game/minigames/match3/AnimationEvent.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

void AnimationEvent::OnAnimationEvent(const std::string& str) {
    if (aniEventCb) aniEventCb(str);
}

void AnimationEvent::OnAnimationEvent(std::string_view functionName, std::string_view stringParameter) {
    if (functionName == "OnAnimationEvent") OnAnimationEvent(std::string(stringParameter));
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
