/*
 * Holds samples and edits them in place; the editing methods return the sound itself so that calls
 * can be chained. Mix, Resize and the fades all convert seconds through FramesFor, so they round
 * alike and reject negative or non-finite times alike.
 */
#include "tools/synth/Sound.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/synth/SynthError.h"

namespace synth {

Sound::Sound(int sampleRate, std::size_t frames) : m_sampleRate(sampleRate), m_samples(frames, 0.0f) {
    if (sampleRate <= 0)
        throw SynthError("A sample rate must be positive, not " + std::to_string(sampleRate));
}

Sound Sound::Silence(double seconds, int sampleRate) {
    Sound sound(sampleRate);
    sound.m_samples.assign(sound.FramesFor(seconds), 0.0f);
    return sound;
}

std::size_t Sound::FramesFor(double seconds) const {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw SynthError("A duration must be 0 seconds or more, not " + std::to_string(seconds));
    }
    // Rounds to the nearest frame, since truncation would drop one whenever the product lands just
    // below a whole number.
    return static_cast<std::size_t>(std::llround(seconds * m_sampleRate));
}

Sound& Sound::Mix(const Sound& other, double atSeconds, float gain) {
    if (other.m_sampleRate != m_sampleRate) {
        throw SynthError("Cannot mix a sound at " + std::to_string(other.m_sampleRate) + " Hz into one at " +
                         std::to_string(m_sampleRate) + " Hz");
    }
    const std::size_t offset = FramesFor(atSeconds);
    // Mixing 50 frames at offset 80 into a sound of 100 grows it to 130. An offset past the end
    // leaves silence in the gap.
    if (offset + other.size() > m_samples.size()) m_samples.resize(offset + other.size(), 0.0f);
    for (std::size_t i = 0; i < other.size(); ++i) m_samples[offset + i] += gain * other.m_samples[i];
    return *this;
}

Sound& Sound::Scale(float gain) {
    for (float& sample : m_samples) sample *= gain;
    return *this;
}

Sound& Sound::NormalizePeak(float peak) {
    const float loudest = Peak();
    // A peak of 0 would make the division below infinite.
    if (loudest <= 0) throw SynthError("Cannot bring a silent sound to a peak level");
    return Scale(peak / loudest);
}

Sound& Sound::Resize(double seconds) {
    m_samples.resize(FramesFor(seconds), 0.0f);
    return *this;
}

Sound& Sound::FadeIn(double seconds) {
    // A fade longer than the sound is shortened to cover all of it. With 0 frames the loop doesn't
    // run, so nothing is divided by zero.
    const std::size_t frames = std::min(FramesFor(seconds), m_samples.size());
    for (std::size_t i = 0; i < frames; ++i)
        m_samples[i] *= static_cast<float>(i) / static_cast<float>(frames);
    return *this;
}

Sound& Sound::FadeOut(double seconds) {
    const std::size_t frames = std::min(FramesFor(seconds), m_samples.size());
    const std::size_t start = m_samples.size() - frames;
    // The last sample reaches exactly 0.
    for (std::size_t i = 0; i < frames; ++i) {
        // Over four frames the factors are 3/4, 1/2, 1/4 and 0.
        m_samples[start + i] *= static_cast<float>(frames - 1 - i) / static_cast<float>(frames);
    }
    return *this;
}

float Sound::Peak() const {
    float loudest = 0;
    for (float sample : m_samples) loudest = std::max(loudest, std::fabs(sample));
    return loudest;
}

}  // namespace synth
