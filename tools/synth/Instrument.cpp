/*
 * Renders one note into a new sound. Parameters are checked first; then each sample gets its pitch
 * from glide and vibrato, sums the main wave and the partials, passes the optional low-pass and is
 * scaled by envelope, velocity and gain.
 */
#include "tools/synth/Instrument.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "tools/synth/Filter.h"
#include "tools/synth/SynthError.h"

namespace synth {

Sound Instrument::Render(double frequency, double gate, double velocity, int sampleRate) const {
    envelope.Validate();
    if (!(frequency > 0 && frequency < sampleRate / 2.0)) {
        throw SynthError("A note's frequency lies between 0 and half the sample rate, not " +
                         std::to_string(frequency) + " Hz");
    }
    if (!std::isfinite(gate) || gate < 0) throw SynthError("A note is held 0 seconds or more");
    if (!(velocity >= 0 && velocity <= 1)) throw SynthError("A note's velocity lies in 0 … 1");
    if (!(glideFromRatio > 0) || glideSeconds < 0)
        throw SynthError("A pitch glide needs a positive start ratio");

    // The length includes the release, so the tail fits. The envelope has to be validated before
    // it is used here.
    Sound note = Sound::Silence(envelope.Length(gate), sampleRate);
    Oscillator wave(waveform, sampleRate, seed);
    // One oscillator per partial, as each runs at its own frequency.
    std::vector<Oscillator> overtones(partials.size(), Oscillator(Waveform::Sine, sampleRate));
    std::optional<Filter> filter;
    if (lowPassHz > 0) filter.emplace(FilterMode::LowPass, lowPassHz, sampleRate, resonance);

    std::vector<float>& samples = note.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        double pitch = frequency;
        // The exponent falls from 1 to 0, so the glide is even in musical intervals: from ratio 4,
        // the pitch is at twice the frequency halfway through.
        if (glideSeconds > 0 && time < glideSeconds)
            pitch *= std::pow(glideFromRatio, 1 - time / glideSeconds);
        if (vibratoHz > 0) {
            // 1200 cents make an octave, so 50 cents swing the pitch up to about 2.9 % above the
            // note.
            pitch *= std::exp2(vibratoCents / 1200 * std::sin(2 * std::numbers::pi * vibratoHz * time));
        }
        double value = wave.Next(pitch);
        for (std::size_t p = 0; p < partials.size(); ++p) {
            const Partial& partial = partials[p];
            const double fall = partial.decay > 0 ? std::exp(-time / partial.decay) : 1;
            // Partials above the highest frequency the rate can hold would fold back as noise.
            if (pitch * partial.ratio < sampleRate / 2.0) {
                value += partial.gain * fall * overtones[p].Next(pitch * partial.ratio);
            }
        }
        // Filtering comes before the envelope, so the filter's ringing fades with the note.
        if (filter) value = filter->Process(static_cast<float>(value));
        samples[i] = static_cast<float>(value * envelope.Level(time, gate) * velocity * gain);
    }
    return note;
}

}  // namespace synth
