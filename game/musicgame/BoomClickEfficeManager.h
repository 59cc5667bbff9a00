#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
struct PictureData;
}  // namespace engine

namespace ScenesScripts::MusicGame {

/// The burst of a tapped food: it plays its sound once and shows its twelve frames, 0.02 s each,
/// then is gone (about 0.24 s).
class BoomClickEfficeManager : public engine::Component {
public:
    engine::Ref<engine::Image> circle;
    /// The frame shown next.
    int index = 0;
    /// The object's own sound player when none is set.
    engine::Ref<engine::AudioSource> audioSource;

    /// The twelve frames, loaded once; absent ones are skipped.
    static inline std::vector<std::shared_ptr<const engine::PictureData>> circleEfficts;
    static inline engine::ProcessStateReset circleEffictsReset{circleEfficts};
    /// Numbered burst sounds; only entry 1 is loaded and played.
    static inline std::array<std::shared_ptr<const engine::AudioClip>, 10> Clip_Xiao;
    static inline engine::ProcessStateReset Clip_XiaoReset{Clip_Xiao};

    /// Shows the frames again from the first.
    void ReStart();

protected:
    void Start() override;

private:
    engine::Routine StartAction();
};

}  // namespace ScenesScripts::MusicGame
