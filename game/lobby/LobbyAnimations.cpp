/*
 * Builds the animator controllers for the lobby's camera, the figure and the pet in code. Camera
 * states drive a LobbyCameraGlide from 0 to 1 towards a fixed pose; the idle loops stretch "Body"
 * in height through whole steps from BreathSteps. The step curves and the height formulas share
 * kBreathSteps, so the top step always gives the full breath scale.
 */
#include "game/lobby/LobbyAnimations.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace ScenesScripts::Lobby {

namespace {

std::shared_ptr<const engine::AnimationClip> Glide(const char* name, CameraPose target) {
    auto clip = std::make_shared<engine::AnimationClip>(name, kCameraMoveSeconds);
    // The empty path addresses the animated object itself. The curve carries only the progress;
    // where the camera goes lies in the captured pose, so one curve serves every view.
    clip->AnimateProperty<float>(
        "", engine::AnimationCurve<float>({{0, 0, engine::Ease::InOutSine}, {kCameraMoveSeconds, 1}}),
        [target](engine::GameObject& camera, float progress) {
            if (auto* glide = camera.GetComponent<LobbyCameraGlide>()) glide->Apply(target, progress);
        });
    return clip;
}

// The breath in whole steps: step k is reached where a sine ease of the breath reaches
// k / kBreathSteps, up over `rise` seconds, then down again over `fall`.
engine::AnimationCurve<int> BreathSteps(float rise, float fall) {
    std::vector<engine::Keyframe<int>> keys{{0, 0}};
    const auto stepTime = [](int step, float seconds) {
        const double share = static_cast<double>(step) / kBreathSteps;
        // Solves the sine ease (1 - cos(pi * t)) / 2 = share for t. With 4 steps and 1.6 seconds,
        // steps 1 to 4 fall at about 0.53, 0.8, 1.07 and 1.6 seconds.
        return static_cast<float>(std::acos(1 - 2 * share) / std::numbers::pi * seconds);
    };
    for (int step = 1; step <= kBreathSteps; ++step) keys.push_back({stepTime(step, rise), step});
    // The way down mirrors the way up, starting one below the top because that key exists already.
    // With rise 1.6 and fall 2.0, step 3 comes at about 2.27 seconds and step 0 at 3.6.
    for (int step = kBreathSteps - 1; step >= 0; --step) {
        keys.push_back({rise + stepTime(kBreathSteps - step, fall), step});
    }
    return engine::AnimationCurve<int>(std::move(keys));
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> CameraController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Start", Glide("Start", kRoomView));
    controller->AddState("ToAIChat", Glide("ToAIChat", kHerCornerView));
    controller->AddState("ToPet", Glide("ToPet", kPetCornerView));
    return controller;
}

std::shared_ptr<const engine::AnimatorController> IdleController() {
    auto clip = std::make_shared<engine::AnimationClip>("Idle", kIdleSeconds, true);
    // The breath ends after 3.6 of the loop's 4 seconds, so the figure rests for 0.4 seconds
    // before the next one.
    clip->AnimateProperty<int>("Body", BreathSteps(1.6f, 2.0f), [](engine::GameObject& body, int step) {
        // Step 2 of 4 gives 1 + 0.012 * 2 / 4 = 1.006.
        const float height = 1 + (kBreathScale - 1) * static_cast<float>(step) / kBreathSteps;
        body.transform().SetLocalScale({1, height, 1});
    });
    clip->AnimateActive("Body/Blink", engine::AnimationCurve<bool>(
                                          {{0, false}, {kBlinkAt, true}, {kBlinkAt + kBlinkSeconds, false}}));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", std::move(clip));
    return controller;
}

std::shared_ptr<const engine::AnimatorController> PetIdleController() {
    auto clip = std::make_shared<engine::AnimationClip>("Idle", kPetIdleSeconds, true);
    // Rise and fall add up to 2.4 seconds, the full loop, so the pet breathes without a rest.
    clip->AnimateProperty<int>("Body", BreathSteps(1.0f, 1.4f), [](engine::GameObject& body, int step) {
        const float height = 1 + (kPetBreathScale - 1) * static_cast<float>(step) / kBreathSteps;
        body.transform().SetLocalScale({1, height, 1});
    });
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", std::move(clip));
    return controller;
}

}  // namespace ScenesScripts::Lobby
