/*
 * Builds and reshapes whole sounds in memory: delayed copies mixed onto a sound, a tail folded
 * back onto its start, and noise filtered sample by sample. Unusable repeat counts and loop
 * lengths raise SynthError.
 */
#include "tools/synth/Effects.h"

#include <cmath>

#include "tools/synth/Oscillator.h"
#include "tools/synth/SynthError.h"

namespace synth {

Sound Echo(const Sound& sound, double delaySeconds, float feedback, int repeats) {
    if (repeats < 0) throw SynthError("An echo repeats 0 times or more");
    Sound result = sound;
    float gain = 1;
    for (int i = 1; i <= repeats; ++i) {
        gain *= feedback;
        // Mixes in the original sound, not the growing result, so copies are not echoed again. A
        // feedback of 0.5 gives gains of 0.5, 0.25 and 0.125.
        result.Mix(sound, delaySeconds * i, gain);
    }
    return result;
}

Sound& FoldToLoop(Sound& sound, double loopSeconds) {
    const std::size_t loop = sound.FramesFor(loopSeconds);
    // Also keeps the modulo below from dividing by zero.
    if (loop == 0) throw SynthError("A loop lasts longer than 0 seconds");
    std::vector<float>& samples = sound.samples();
    if (samples.size() < loop) samples.resize(loop, 0.0f);
    // With a loop of 4 frames, samples 4 and 8 both land on sample 0. A shorter sound was padded
    // with silence and skips this.
    for (std::size_t i = loop; i < samples.size(); ++i) samples[i % loop] += samples[i];
    samples.resize(loop);
    return sound;
}

Sound FilteredNoise(double seconds, FilterMode mode, const std::function<double(double)>& cutoffAt,
                    double resonance, std::uint32_t seed, int sampleRate) {
    Sound sound = Sound::Silence(seconds, sampleRate);
    Oscillator noise(Waveform::Noise, sampleRate, seed);
    Filter filter(mode, cutoffAt(0), sampleRate, resonance);
    std::vector<float>& samples = sound.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        filter.SetCutoff(cutoffAt(static_cast<double>(i) / sampleRate));
        samples[i] = filter.Process(noise.Next(0));
    }
    return sound;
}

}  // namespace synth
