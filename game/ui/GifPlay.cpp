/*
 * Plays a looping picture animation from a frame cache that all instances share. Enabling fills
 * the gaps in the cache and starts a coroutine, which shows a frame, waits and repeats until
 * disabling stops it. The position lives in the component and not in the coroutine, so a new
 * coroutine picks up where the last one stopped.
 */
#include "game/ui/GifPlay.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Image.h"

namespace OBJScripts {

std::array<std::shared_ptr<const engine::PictureData>, GifPlay::kFrameCount + 1> GifPlay::LoadingImg;
namespace {
engine::ProcessStateReset LoadingImgReset{GifPlay::LoadingImg};
}  // namespace

bool GifPlay::LoadingImgLoaded() {
    // Starts at 1 because entry 0 is never filled and would make the check fail forever.
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        if (!LoadingImg[frame]) return false;
    }
    return true;
}

void GifPlay::ReleaseLoadingImg() { LoadingImg.fill(nullptr); }

void GifPlay::LoadLoadingImg() {
    engine::Resources& resources = engine::Engine::Current().resources();
    int missing = 0;
    std::string firstFailure;
    for (int frame = 1; frame <= kFrameCount; ++frame) {
        // Keeps what an earlier enable loaded, so a retry asks only for the gaps.
        if (LoadingImg[frame]) continue;
        const std::string path = "Texture2D/Loading/" + std::to_string(frame);
        // Caught per frame, so one failed picture does not keep the later ones from loading.
        try {
            LoadingImg[frame] = resources.Load<engine::PictureData>(path);
        } catch (const engine::EngineError& error) {
            if (missing++ == 0) firstFailure = error.what();
        }
    }
    // One line, not sixty: the animation runs on with the frames it has.
    if (missing > 0) {
        engine::Debug::LogError("GifPlay: " + std::to_string(missing) + " of " + std::to_string(kFrameCount) +
                                " loading frames could not be loaded; first: " + firstFailure);
    }
}

void GifPlay::OnEnable() {
    if (!GetComponent<engine::Image>()) {
        throw engine::EngineError("GifPlay on '" + gameObject().Path() +
                                  "' needs an Image on the same object");
    }
    if (!LoadingImgLoaded()) LoadLoadingImg();
    m_playing = StartCoroutine(PlayFrames());
}

void GifPlay::OnDisable() { StopCoroutine(m_playing); }

engine::Routine GifPlay::PlayFrames() {
    // The loop has no exit of its own; OnDisable ends it through m_playing.
    while (true) {
        if (index <= kFrameCount) {
            ShowFrame(index);
            // After frame 60 the index is 61, so the next step takes the other branch, shows 1 and
            // leaves the index at 1 for the step after.
            index += 1;
        } else {
            // Frame 1 is shown without advancing, so it appears twice at every wrap.
            index = 1;
            ShowFrame(1);
        }
        co_await engine::Wait(kFrameSeconds);
    }
}

void GifPlay::ShowFrame(int frame) {
    engine::Image* image = GetComponent<engine::Image>();
    // With an empty entry the Image keeps its previous picture, and the step still takes its usual
    // time.
    if (image && LoadingImg[frame]) image->SetSprite(LoadingImg[frame]);
}

}  // namespace OBJScripts
