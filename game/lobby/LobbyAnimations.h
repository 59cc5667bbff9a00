#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "game/lobby/LobbyCameraGlide.h"

namespace ScenesScripts::Lobby {

/// The camera's views of the room.
inline constexpr CameraPose kRoomView{{0, 0}, 5.4f};
inline constexpr CameraPose kHerCornerView{{-5.3f, -0.5f}, 4.2f};
inline constexpr CameraPose kPetCornerView{{5.3f, -0.9f}, 4.2f};
inline constexpr float kCameraMoveSeconds = 1.0f;

/// The camera's states for an animator on "Main Camera" (which also carries a
/// LobbyCameraGlide): "Start" (the room view, the default), "ToAIChat" (her corner) and
/// "ToPet" (the pet corner); each glides there in kCameraMoveSeconds.
std::shared_ptr<const engine::AnimatorController> CameraController();

/// Her idle loop for an animator on the figure's parent: the figure "Body" breathes (a slight
/// rise of its height in whole steps, so the picture changes only a few times a second) and
/// its child "Blink" shows the closed eyelids for a moment.
std::shared_ptr<const engine::AnimatorController> IdleController();
inline constexpr float kIdleSeconds = 4.0f;
inline constexpr float kBlinkAt = 2.9f;
inline constexpr float kBlinkSeconds = 0.12f;
/// The figure's height at the top of a breath, and the number of steps up to it.
inline constexpr float kBreathScale = 1.012f;
inline constexpr int kBreathSteps = 4;

/// The adopted pet's idle loop for an animator on the pet's object: its child "Body" breathes
/// as she does, a little deeper and quicker.
std::shared_ptr<const engine::AnimatorController> PetIdleController();
inline constexpr float kPetIdleSeconds = 2.4f;
inline constexpr float kPetBreathScale = 1.04f;

}  // namespace ScenesScripts::Lobby
