#pragma once

#include <memory>
#include <vector>

namespace engine {
class AnimatorController;
struct PictureData;
}  // namespace engine

namespace ScenesScripts::FocusClock {

/// Her frames in the order of FocusArt::Frames; a missing one is null (the image shows its colour).
using FramePictures = std::vector<std::shared_ptr<const engine::PictureData>>;

/// Her animator's states, each showing her frames on the Image of the animator's object:
/// "idle" (the default: smiling, blinking now and then), "studying" (writing, looping),
/// "happy" (cheering), "fail" (slumping, a tear) and "fail2" (sulking). The last three loop
/// until their "SetZeroSpeed" event freezes the pose they reach.
std::shared_ptr<const engine::AnimatorController> VelkieClockController(FramePictures frames);

}  // namespace ScenesScripts::FocusClock
