#pragma once

#include <cstdint>

namespace synth {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

/// A waveform generator with a running phase, so the frequency may change from one sample
/// to the next without a jump. Square and saw are band-limited at their edges (PolyBLEP);
/// noise is white and repeats exactly for the same seed.
class Oscillator {
public:
    explicit Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed = 0x9e3779b9u);

    /// The next sample (-1 … 1) at `frequency` Hz.
    float Next(double frequency);

private:
    Waveform m_waveform;
    double m_sampleRate;
    double m_phase = 0;  // 0 … 1
    std::uint32_t m_noise;
};

}  // namespace synth
