#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/synth/Effects.h"
#include "tools/synth/sounds/Sounds.h"

namespace synth::sounds {

Sound CameraMove() {
    constexpr double kSeconds = 0.7;
    constexpr double kPeakAt = 0.32;
    // The band rises while the air rushes past, then sinks away: low 350 Hz, top 2400 Hz.
    const auto cutoff = [](double t) {
        const double rise = t < kPeakAt ? t / kPeakAt : 1 - (t - kPeakAt) / (kSeconds - kPeakAt);
        return 350 * std::pow(2400.0 / 350, std::clamp(rise, 0.0, 1.0));
    };
    Sound whoosh = FilteredNoise(kSeconds, FilterMode::BandPass, cutoff, 0.35, 11);
    const Sound body = FilteredNoise(
        kSeconds, FilterMode::LowPass, [](double) { return 500.0; }, 0, 23);
    whoosh.Mix(body, 0, 0.6f);
    std::vector<float>& samples = whoosh.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / whoosh.sampleRate();
        // Swells in and dies away smoothly; the swell peaks a little before the middle.
        const double phase =
            t < kPeakAt ? t / kPeakAt * 0.5 : 0.5 + (t - kPeakAt) / (kSeconds - kPeakAt) * 0.5;
        const double level = std::sin(std::numbers::pi * phase);
        samples[i] *= static_cast<float>(level * level);
    }
    return whoosh.NormalizePeak(0.5f);
}

}  // namespace synth::sounds
