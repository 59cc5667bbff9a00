#pragma once

namespace synth {

enum class FilterMode { LowPass, BandPass, HighPass };

/// A two-pole state-variable filter (trapezoidal integration: stable at any cutoff, and
/// the cutoff may move every sample, for sweeps). Band-pass passes its centre at unit gain.
/// Resonance 0 is a plain, gentle filter; towards 1 it rings at the cutoff.
class Filter {
public:
    /// Raises SynthError for a cutoff outside (0, half the sample rate) or a resonance outside 0 … 0.98.
    Filter(FilterMode mode, double cutoffHz, int sampleRate, double resonance = 0);

    void SetCutoff(double cutoffHz);
    float Process(float input);

private:
    FilterMode m_mode;
    double m_sampleRate;
    double m_damping;
    double m_g = 0, m_a1 = 0, m_a2 = 0, m_a3 = 0;
    double m_state1 = 0, m_state2 = 0;
};

}  // namespace synth
