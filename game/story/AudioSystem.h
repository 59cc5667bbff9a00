#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/story/PlotScript.h"

namespace ScenesScripts::GalPlot {

/// The plot scene's three sound players and the script's music tracks.
struct AudioSystem {
    engine::Ref<engine::AudioSource> Character_Voice;
    engine::Ref<engine::AudioSource> BackMix;
    engine::Ref<engine::AudioSource> TextMix;
    std::vector<AudioInfo> AudioList;
};

}  // namespace ScenesScripts::GalPlot
