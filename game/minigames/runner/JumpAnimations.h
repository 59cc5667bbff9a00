#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"

namespace ScenesScripts::MiniGame::Jump {

/// Seconds of one running cycle (four frames).
inline constexpr float kWalkCycleSeconds = 0.48f;

/// How long "down" holds the jump picture before running on: about her fall from the jump's top.
inline constexpr float kDownSeconds = 0.6f;

/// Her states: "walk" cycles the running frames, "down" holds the jump picture, then runs on
/// (her component never switches back itself). Both show their picture on the image of her
/// child "Body".
std::shared_ptr<const engine::AnimatorController> PlayerController(
    std::vector<std::shared_ptr<const engine::PictureData>> runFrames,
    std::shared_ptr<const engine::PictureData> downFrame);

}  // namespace ScenesScripts::MiniGame::Jump
