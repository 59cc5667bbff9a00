#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Sound.h"

namespace synth {

/// An extra sine above the note's own wave: bells and chimes are mostly these.
struct Partial {
    double ratio = 2;  ///< times the note's frequency (need not be whole: bells are not)
    double gain = 0.5;
    /// Seconds for this partial to fall to about a third (e^-1) on top of the envelope; 0: no extra fall.
    double decay = 0;
};

/// How one note sounds: a wave, its loudness over time, optional partials, pitch glide,
/// vibrato and a low-pass filter. Instruments are plain values: copy one and change a field
/// to make a variant.
struct Instrument {
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    std::vector<Partial> partials;
    /// The pitch starts at this ratio of the note's frequency and glides to it (kicks, pops).
    double glideFromRatio = 1;
    double glideSeconds = 0;
    double vibratoHz = 0;
    double vibratoCents = 0;
    /// 0: no filter.
    double lowPassHz = 0;
    double resonance = 0;
    double gain = 1;
    /// Seeds the noise wave; change it to get a different but still repeatable noise.
    std::uint32_t seed = 1;

    /// One note of `frequency` Hz held for `gate` seconds, at `velocity` (0 … 1), including
    /// its release. Raises SynthError for impossible parameters.
    Sound Render(double frequency, double gate, double velocity = 1, int sampleRate = kSampleRate) const;
};

}  // namespace synth
