/*
 * Makes a typing patter by mixing fifteen short ticks, each a pitched blip plus a noise tap, into
 * 1.6 s of silence at uneven times, then folds the result into a loop.
 */
#include <cstdint>

#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/sounds/StorySounds.h"

namespace synth::sounds {

Sound Typing() {
    constexpr double kLoop = 1.6;
    // Uneven gaps and pitches, so the patter does not sound like a clock.
    constexpr double kGaps[] = {0.09, 0.11, 0.08, 0.13, 0.1, 0.09, 0.12, 0.08,
                                0.1,  0.11, 0.09, 0.12, 0.1, 0.08, 0.1};
    constexpr double kPitches[] = {1900, 2150, 1800, 2050, 2300, 1950, 2100, 1850};
    Instrument tick;
    tick.envelope = {.attack = 0.0008, .decay = 0.018, .sustain = 0, .release = 0.004, .curved = true};
    tick.glideFromRatio = 1.4;
    tick.glideSeconds = 0.006;
    Instrument tap;
    tap.waveform = Waveform::Noise;
    tap.envelope = {.attack = 0.0005, .decay = 0.008, .sustain = 0, .release = 0.003, .curved = true};
    tap.lowPassHz = 3500;

    Sound patter = Sound::Silence(kLoop);
    // The gaps before the last tick add up to 1.4 s, so it starts at 1.42 s and dies out before
    // the loop ends at 1.6 s.
    double at = 0.02;
    std::size_t i = 0;
    for (const double gap : kGaps) {
        // Accents repeat every 3 ticks and pitches every 8, so their combined pattern would take
        // 24 ticks to recur, more than the loop holds.
        const double velocity = i % 3 == 0 ? 1.0 : 0.75;
        tap.seed = static_cast<std::uint32_t>(31 + i);
        patter.Mix(tick.Render(kPitches[i % 8], 0.02, velocity), at, 0.5f);
        patter.Mix(tap.Render(1000, 0.01, velocity), at, 0.35f);
        at += gap;
        ++i;
    }
    return FoldToLoop(patter, kLoop).NormalizePeak(0.35f);
}

}  // namespace synth::sounds
