#pragma once

#include "tools/synth/Sound.h"

/// The story scene's music and its typing sound.
namespace synth::sounds {

/// Music is made at half the effects' rate: it is long, and soft pads and bells lose nothing.
constexpr int kMusicSampleRate = 22050;

/// A calm, warm everyday theme (C major, 40 s); loops without a seam.
Sound DailyTheme();
/// A bouncy theme with a light beat (G major, about 39 s); loops without a seam.
Sound CheerfulTheme();
/// A slow, tender piano-and-flute piece (F major, about 42 s) that rings out at its end.
Sound TenderTheme();
/// Bells and a slow pad under the night sky (A minor, 40 s); loops without a seam.
Sound StarNight();
/// A soft, uneven patter of key ticks (1.6 s) that loops while a line types.
Sound Typing();

}  // namespace synth::sounds
