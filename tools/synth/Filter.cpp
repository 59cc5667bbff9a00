/*
 * Filters a signal one sample at a time. The constructor fixes the damping, SetCutoff derives the
 * coefficients from it and the cutoff, and Process combines them with two state values carried
 * from call to call, so samples must arrive in order.
 */
#include "tools/synth/Filter.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/synth/SynthError.h"

namespace synth {

Filter::Filter(FilterMode mode, double cutoffHz, int sampleRate, double resonance)
    : m_mode(mode), m_sampleRate(sampleRate) {
    if (sampleRate <= 0) throw SynthError("A filter needs a positive sample rate");
    if (!(resonance >= 0 && resonance <= 0.98)) {
        throw SynthError("A filter's resonance lies in 0 … 0.98, not " + std::to_string(resonance));
    }
    // Resonance 0 gives Q = 1/√2 (no peak); 0.98 gives Q = 25.
    const double q = 1 / std::numbers::sqrt2 + resonance / (1 - resonance) / 2;
    m_damping = 1 / q;
    // Comes after the damping is set, because the coefficients depend on it.
    SetCutoff(cutoffHz);
}

void Filter::SetCutoff(double cutoffHz) {
    if (!(cutoffHz > 0 && cutoffHz < m_sampleRate / 2)) {
        throw SynthError("A filter's cutoff lies between 0 and " + std::to_string(m_sampleRate / 2) +
                         " Hz, not " + std::to_string(cutoffHz));
    }
    // The range check keeps the tangent's argument between 0 and π/2, so the result is positive.
    // The states are left alone, which lets a sweep continue without a restart.
    m_g = std::tan(std::numbers::pi * cutoffHz / m_sampleRate);
    m_a1 = 1 / (1 + m_g * (m_g + m_damping));
    m_a2 = m_g * m_a1;
    m_a3 = m_g * m_a2;
}

float Filter::Process(float input) {
    const double v3 = input - m_state2;
    const double v1 = m_a1 * m_state1 + m_a2 * v3;
    const double v2 = m_state2 + m_a2 * m_state1 + m_a3 * v3;
    // Both outputs are computed from the old states before either state is overwritten.
    m_state1 = 2 * v1 - m_state1;
    m_state2 = 2 * v2 - m_state2;
    switch (m_mode) {
        case FilterMode::LowPass:
            return static_cast<float>(v2);
        case FilterMode::BandPass:
            return static_cast<float>(m_damping * v1);  // unit gain at the centre
        case FilterMode::HighPass:
            // The high-pass is what remains of the input once the band and low parts are taken
            // away.
            return static_cast<float>(input - m_damping * v1 - v2);
    }
    return 0;
}

}  // namespace synth
