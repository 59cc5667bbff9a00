#include "tools/synth/Oscillator.h"

#include <cmath>
#include <numbers>

#include "tools/synth/SynthError.h"

namespace synth {
namespace {

// Rounds off a unit step at phase 0 over one sample's width, removing most of its aliasing.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate, std::uint32_t seed)
    : m_waveform(waveform), m_sampleRate(sampleRate), m_noise(seed == 0 ? 1 : seed) {
    if (sampleRate <= 0) throw SynthError("An oscillator needs a positive sample rate");
}

float Oscillator::Next(double frequency) {
    const double step = std::fabs(frequency) / m_sampleRate;
    const double phase = m_phase;
    m_phase += step;
    m_phase -= std::floor(m_phase);
    double value = 0;
    switch (m_waveform) {
        case Waveform::Sine:
            value = std::sin(2 * std::numbers::pi * phase);
            break;
        case Waveform::Triangle:
            // Starts at 0 rising, like the sine, so a note begins without a jump.
            value = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
            break;
        case Waveform::Square: {
            const double half = phase + 0.5 - std::floor(phase + 0.5);
            value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, step) - PolyBlep(half, step);
            break;
        }
        case Waveform::Saw:
            value = 2 * phase - 1 - PolyBlep(phase, step);
            break;
        case Waveform::Noise:
            // xorshift32: the same numbers on every machine, unlike the standard distributions.
            m_noise ^= m_noise << 13;
            m_noise ^= m_noise >> 17;
            m_noise ^= m_noise << 5;
            value = static_cast<double>(m_noise >> 8) / 8388608.0 - 1.0;
            break;
    }
    return static_cast<float>(value);
}

}  // namespace synth
