/*
 * Builds the runner's two-state animator: "walk" loops through the running frames, and "down"
 * holds one picture before handing back to "walk". Both clips change pictures through Show.
 */
#include "game/minigames/runner/JumpAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

// Does nothing without an image or picture, and skips a picture already shown, as the clips call
// this repeatedly.
void Show(engine::GameObject& body, const std::shared_ptr<const engine::PictureData>& picture) {
    auto* image = body.GetComponent<engine::Image>();
    if (image && picture && image->sprite() != picture) image->SetSprite(picture);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PlayerController(
    std::vector<std::shared_ptr<const engine::PictureData>> runFrames,
    std::shared_ptr<const engine::PictureData> downFrame) {
    auto walk = std::make_shared<engine::AnimationClip>("walk", kWalkCycleSeconds, true);
    // At least 1, so that the upper clamp bound, frames - 1, never falls below 0.
    const float frames = static_cast<float>(std::max<std::size_t>(runFrames.size(), 1));
    walk->AnimateProperty<float>(
        "Body", engine::AnimationCurve<float>({{0, 0, engine::Ease::Linear}, {kWalkCycleSeconds, frames}}),
        [runFrames, frames](engine::GameObject& body, float at) {
            if (runFrames.empty()) return;
            // With four frames, 0.30 s gives 2.5 and so index 2; the cycle's end gives 4, which is
            // clamped to 3.
            const auto index = static_cast<std::size_t>(std::clamp(std::floor(at), 0.0f, frames - 1));
            Show(body, runFrames[index]);
        });
    auto down = std::make_shared<engine::AnimationClip>("down", kDownSeconds);
    // The flat curve carries no value; it only spans the clip's duration.
    down->AnimateProperty<float>("Body", engine::AnimationCurve<float>({{0, 0}, {kDownSeconds, 0}}),
                                 [downFrame](engine::GameObject& body, float) { Show(body, downFrame); });
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("walk", std::move(walk));
    controller->AddState("down", std::move(down), 1, "walk");
    return controller;
}

}  // namespace ScenesScripts::MiniGame::Jump
