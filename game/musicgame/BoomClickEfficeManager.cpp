/*
 * Plays a burst's sound and steps an image through shared frame pictures, then destroys the
 * object. Start fills the static sound and frame caches only while they are empty, so later bursts
 * reuse them, and then launches StartAction. ReStart relaunches that routine from frame 0; both
 * work through index.
 */
#include "game/musicgame/BoomClickEfficeManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/musicgame/MusicGameArt.h"
#include "game/musicgame/MusicGamePaths.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MusicGame {

namespace {

constexpr double kFrameSeconds = 0.02;

}  // namespace

void BoomClickEfficeManager::Start() {
    if (!Clip_Xiao[1]) {
        Clip_Xiao[1] = engine::AudioClip::FromResource(MusicGamePaths::BurstSound);
        engine::Debug::Log(MusicGamePaths::BurstSound);
    }
    if (!audioSource) {
        if (auto* own = GetComponent<engine::AudioSource>()) audioSource = engine::Ref(own);
    }
    if (engine::AudioSource* player = audioSource.TryGet()) player->PlayOneShot(Clip_Xiao[1]);
    if (circleEfficts.empty()) {
        engine::Resources& resources = engine::Engine::Current().resources();
        for (int frame = 1; frame <= MusicGameArt::BurstFrameCount; ++frame)
            circleEfficts.push_back(TemplateKit::OptionalPicture(resources, MusicGameArt::BurstFrame(frame)));
        engine::Debug::Log("销毁动画数量: " + std::to_string(circleEfficts.size()));
    }
    StartCoroutine(StartAction());
}

// The old routine must stop before the new one starts, or both would advance index and frames
// would be skipped.
void BoomClickEfficeManager::ReStart() {
    index = 0;
    StopAllCoroutines();
    StartCoroutine(StartAction());
}

engine::Routine BoomClickEfficeManager::StartAction() {
    while (index < static_cast<int>(circleEfficts.size())) {
        engine::Image* image = circle.TryGet();
        if (image && circleEfficts[static_cast<std::size_t>(index)])
            image->SetSprite(circleEfficts[static_cast<std::size_t>(index)]);
        // Moves on even when the picture is absent: that frame still takes its 0.02 s, with the
        // previous picture left showing.
        index += 1;
        co_await engine::Wait(kFrameSeconds);
    }
    engine::Destroy(gameObject());
}

}  // namespace ScenesScripts::MusicGame
