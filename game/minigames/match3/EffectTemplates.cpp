/*
 * Builds the two effects that EffectSpawner instantiates: a burst of pictures and a rising score.
 * Each builder creates named child objects, then adds to the root an AnimationEvent, an Animator
 * with its controller and a ReplayOnShow naming the controller's state. The clips address the
 * children by name, so a child's name must match in its builder and its clip. Each clip ends with
 * the "finish" event on which the spawner returns the effect to its pool.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/minigames/match3/AnimationEvent.h"
#include "game/minigames/match3/ReplayOnShow.h"
#include "game/minigames/match3/XiaoXiaoLeArt.h"
#include "game/minigames/match3/XiaoXiaoLePaths.h"
#include "game/minigames/match3/XiaoXiaoLeTemplates.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

namespace {

using Pictures = std::vector<std::shared_ptr<const engine::PictureData>>;

constexpr float kBurstSeconds = 0.36f;
constexpr float kScoreSeconds = 0.8f;

// Both strings are matched elsewhere: AnimationEvent passes on only the function
// "OnAnimationEvent", and the spawner's callback acts only on "finish".
engine::AnimationEvent Finish(float time) { return {time, "OnAnimationEvent", "finish"}; }

/// The burst: its frames one after another while it swells a little, then "finish".
std::shared_ptr<const engine::AnimatorController> BurstController(const Pictures& frames) {
    auto clip = std::make_shared<engine::AnimationClip>("Burst", kBurstSeconds);
    std::vector<engine::Keyframe<int>> keys;
    const int count = static_cast<int>(frames.size());
    // Divides the time by the number of frames, not by the gaps between them, so the last picture
    // also gets its share: six frames would start at 0, 0.06 … 0.30 s and the last would stay
    // until 0.36 s.
    for (int frame = 0; frame < count; ++frame)
        keys.push_back({kBurstSeconds * static_cast<float>(frame) / static_cast<float>(count), frame});
    // The setter captures `frames` by value, because it runs long after the builder's own list is
    // gone.
    clip->AnimateProperty<int>("Burst", engine::AnimationCurve<int>(keys),
                               [frames](engine::GameObject& target, int frame) {
                                   if (auto* sprite = target.GetComponent<engine::SpriteRenderer>())
                                       sprite->SetSprite(frames[static_cast<std::size_t>(frame)]);
                               });
    clip->AnimateLocalScale(
        "Burst", {{0, {0.7f, 0.7f, 1}}, {kBurstSeconds, {1.15f, 1.15f, 1}, engine::Ease::OutQuad}});
    // The event sits at the clip's very end; an earlier one would hide the effect before its
    // animation is over.
    clip->AddEvent(Finish(kBurstSeconds));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Burst", clip);
    return controller;
}

/// The score: rises from the fruit's place and fades out over its last third, then "finish".
std::shared_ptr<const engine::AnimatorController> ScoreController() {
    auto clip = std::make_shared<engine::AnimationClip>("Float", kScoreSeconds);
    // Text and spark get the same position keys, so they rise together from 0.1 to 0.8; a change
    // to one belongs in the other too.
    clip->AnimateLocalPosition("Text",
                               {{0, {0, 0.1f, 0}, engine::Ease::OutCubic}, {kScoreSeconds, {0, 0.8f, 0}}});
    clip->AnimateLocalPosition("Spark",
                               {{0, {0, 0.1f, 0}, engine::Ease::OutCubic}, {kScoreSeconds, {0, 0.8f, 0}}});
    const engine::Color ink = XiaoXiaoLeArt::ScoreInk;
    // Alpha stays 1 until 0.8 × 0.6 = 0.48 s, then falls to 0 at 0.8 s. The setter writes the
    // whole colour, so the ink's red, green and blue are passed along unchanged.
    clip->AnimateProperty<float>("Text", {{0, 1}, {kScoreSeconds * 0.6f, 1}, {kScoreSeconds, 0}},
                                 [ink](engine::GameObject& target, float alpha) {
                                     if (auto* text = target.GetComponent<engine::TextMesh>())
                                         text->SetColor({ink.r, ink.g, ink.b, alpha});
                                 });
    clip->AnimateProperty<float>("Spark", {{0, 1}, {kScoreSeconds * 0.6f, 1}, {kScoreSeconds, 0}},
                                 [](engine::GameObject& target, float alpha) {
                                     // White leaves the spark's picture in its own colours, and
                                     // only the alpha changes.
                                     if (auto* sprite = target.GetComponent<engine::SpriteRenderer>())
                                         sprite->SetColor({1, 1, 1, alpha});
                                 });
    clip->AddEvent(Finish(kScoreSeconds));
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Float", clip);
    return controller;
}

void BuildDisappearEffect(engine::GameObject& root, engine::Resources& resources) {
    Pictures frames;
    // The picture names count from 1 but the list from 0, so key value 0 in the clip shows picture
    // 1.
    for (int frame = 1; frame <= XiaoXiaoLeArt::BurstFrames; ++frame)
        frames.push_back(
            TemplateKit::OptionalPicture(resources, XiaoXiaoLeArt::BurstPrefix + std::to_string(frame)));
    auto& burst = root.CreateChild("Burst").AddComponent<engine::SpriteRenderer>();
    // Needs at least one frame, as front() on an empty list is undefined.
    burst.SetSprite(frames.front());
    burst.SetPixelsPerUnit(XiaoXiaoLeArt::PixelsPerUnit);
    burst.SetSortingOrder(BurstOrder);
    // Must sit on the root itself, where EffectSpawner looks for it with GetComponent.
    root.AddComponent<AnimationEvent>();
    root.AddComponent<engine::Animator>(BurstController(frames));
    // The state's name must be the one BurstController adds.
    root.AddComponent<ReplayOnShow>().state = "Burst";
}

void BuildScoreEffect(engine::GameObject& root, engine::Resources& resources) {
    auto& spark = root.CreateChild("Spark").AddComponent<engine::SpriteRenderer>();
    spark.SetSprite(TemplateKit::OptionalPicture(resources, XiaoXiaoLeArt::ScoreSpark));
    spark.SetPixelsPerUnit(XiaoXiaoLeArt::PixelsPerUnit);
    spark.SetSortingOrder(ScoreOrder);
    auto& text = root.CreateChild("Text").AddComponent<engine::TextMesh>();
    text.SetCharacterSize(0.42f);
    text.SetBold(true);
    text.SetColor(XiaoXiaoLeArt::ScoreInk);
    // One step above the spark, so the digits are drawn over it.
    text.SetSortingOrder(ScoreOrder + 1);
    root.AddComponent<AnimationEvent>();
    root.AddComponent<engine::Animator>(ScoreController());
    root.AddComponent<ReplayOnShow>().state = "Float";
}

}  // namespace

void RegisterEffectTemplates(engine::Resources& resources) {
    // The builders use this pointer whenever they run, so the resources must outlive the
    // registered templates.
    engine::Resources* source = &resources;
    resources.RegisterTemplate(XiaoXiaoLePaths::DisappearEffect,
                               [source](engine::GameObject& root) { BuildDisappearEffect(root, *source); });
    resources.RegisterTemplate(XiaoXiaoLePaths::ScoreEffect,
                               [source](engine::GameObject& root) { BuildScoreEffect(root, *source); });
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
