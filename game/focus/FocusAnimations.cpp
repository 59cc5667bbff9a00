/*
 * Builds the animator controller from short tables of times and frame names. FrameClip turns each
 * table into a curve of picture indices, and the clip's setter puts the picture with that index on
 * the Image of the animated object. All clips share one list of pictures, whose order must be that
 * of FocusArt::Frames.
 */
#include "game/focus/FocusAnimations.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/focus/FocusArt.h"

namespace ScenesScripts::FocusClock {

namespace {

// An unknown name gives 0, the index of "Idle1", so a misspelt key shows that frame and raises no
// error.
int FrameIndex(std::string_view name) {
    for (std::size_t i = 0; i < std::size(FocusArt::Frames); ++i) {
        if (FocusArt::Frames[i] == name) return static_cast<int>(i);
    }
    return 0;
}

struct Key {
    float time;
    std::string_view frame;
};

std::shared_ptr<engine::AnimationClip> FrameClip(const char* name, float length, std::vector<Key> keys,
                                                 const std::shared_ptr<const FramePictures>& frames) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
    std::vector<engine::Keyframe<int>> curve;
    for (const Key& key : keys) curve.push_back({key.time, FrameIndex(key.frame)});
    // The setter captures the shared list by value, which keeps the pictures alive as long as the
    // clip.
    clip->AnimateProperty<int>("", engine::AnimationCurve<int>(std::move(curve)),
                               [frames](engine::GameObject& her, int frame) {
                                   auto* image = her.GetComponent<engine::Image>();
                                   if (!image) return;
                                   const auto& picture = (*frames)[static_cast<std::size_t>(frame)];
                                   // Touches the image only when the picture changes, not each
                                   // time the clip is sampled within one key.
                                   if (image->sprite() != picture) image->SetSprite(picture);
                               });
    return clip;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> VelkieClockController(FramePictures pictures) {
    // Pads a short list with nulls and cuts a long one, so every index from FrameIndex is valid in
    // the setter's unchecked access.
    pictures.resize(std::size(FocusArt::Frames));
    const auto frames = std::make_shared<const FramePictures>(std::move(pictures));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("idle",
                         FrameClip("idle", 4.0f, {{0, "Idle1"}, {3.7f, "Idle2"}, {3.85f, "Idle1"}}, frames));
    controller->AddState("studying", FrameClip("studying", 2.4f,
                                               {{0, "Studying1"},
                                                {0.6f, "Studying2"},
                                                {1.2f, "Studying1"},
                                                {1.8f, "Studying3"},
                                                {1.95f, "Studying1"}},
                                               frames));

    // Each of these loops only until its event: she cheers twice, slumps once, huffs twice,
    // and keeps that pose until the next countdown.
    auto happy = FrameClip(
        "happy", 1.6f,
        {{0, "Happy1"}, {0.2f, "Happy2"}, {0.4f, "Happy1"}, {0.6f, "Happy2"}, {0.8f, "Happy1"}}, frames);
    // Set at the clip's end, where the last key and the first both show "Happy1", so the pose is
    // the same on either side of the loop.
    happy->AddEvent({1.6f, "SetZeroSpeed", ""});
    controller->AddState("happy", std::move(happy));
    auto fail = FrameClip("fail", 1.2f, {{0, "Fail1"}, {0.5f, "Fail2"}}, frames);
    // At 1.0 s "Fail2" has been showing since 0.5 s; the event must come before 1.2 s, where the
    // loop would return to "Fail1".
    fail->AddEvent({1.0f, "SetZeroSpeed", ""});
    controller->AddState("fail", std::move(fail));
    auto sulk =
        FrameClip("fail2", 1.2f, {{0, "Sulk1"}, {0.3f, "Sulk2"}, {0.6f, "Sulk1"}, {0.9f, "Sulk2"}}, frames);
    // Falls after the key at 0.9 s, so the pose that stays is "Sulk2".
    sulk->AddEvent({1.0f, "SetZeroSpeed", ""});
    controller->AddState("fail2", std::move(sulk));
    return controller;
}

}  // namespace ScenesScripts::FocusClock
