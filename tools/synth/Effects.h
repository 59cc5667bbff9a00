#pragma once

#include <cstdint>
#include <functional>

#include "tools/synth/Filter.h"
#include "tools/synth/Sound.h"

namespace synth {

/// The sound followed by `repeats` copies, each `delaySeconds` after the one before and
/// `feedback` times as loud. The result is longer by repeats × delay.
Sound Echo(const Sound& sound, double delaySeconds, float feedback, int repeats);

/// Makes a sound loop without a seam: whatever rings past `loopSeconds` (release tails,
/// echoes) is added onto the start, then the sound is cut to exactly that length.
Sound& FoldToLoop(Sound& sound, double loopSeconds);

/// White noise through a filter whose cutoff follows `cutoffAt(seconds)`: whooshes, wind,
/// hi-hats. Raises SynthError when the cutoff leaves the filter's range.
Sound FilteredNoise(double seconds, FilterMode mode, const std::function<double(double)>& cutoffAt,
                    double resonance = 0, std::uint32_t seed = 1, int sampleRate = kSampleRate);

}  // namespace synth
