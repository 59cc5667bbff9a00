#pragma once

#include <cstddef>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

/// A mono sound: samples in -1 … 1 at a fixed rate. Values past ±1 are allowed while a
/// sound is being built; the WAV encoder refuses them.
class Sound {
public:
    explicit Sound(int sampleRate = kSampleRate, std::size_t frames = 0);
    static Sound Silence(double seconds, int sampleRate = kSampleRate);

    int sampleRate() const { return m_sampleRate; }
    std::size_t size() const { return m_samples.size(); }
    double seconds() const { return static_cast<double>(m_samples.size()) / m_sampleRate; }
    std::vector<float>& samples() { return m_samples; }
    const std::vector<float>& samples() const { return m_samples; }

    /// Adds `other` times `gain`, starting `atSeconds` in; grows this sound when the other runs
    /// past its end. Raises SynthError when the sample rates differ.
    Sound& Mix(const Sound& other, double atSeconds = 0, float gain = 1);
    Sound& Scale(float gain);
    /// Scales the sound so its loudest sample reaches `peak`; raises SynthError for silence.
    Sound& NormalizePeak(float peak);
    /// Cuts or pads with silence to exactly this length.
    Sound& Resize(double seconds);
    /// Linear fades over the first / last `seconds`, so a sound never starts or stops with a click.
    Sound& FadeIn(double seconds);
    Sound& FadeOut(double seconds);

    float Peak() const;
    std::size_t FramesFor(double seconds) const;

private:
    int m_sampleRate;
    std::vector<float> m_samples;
};

}  // namespace synth
