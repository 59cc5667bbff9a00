#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"
#include "tools/synth/sounds/Sounds.h"

namespace synth::sounds {

Sound Xiao() {
    // A bubble that pops upwards, then a bright sparkle: a food eaten in time.
    Instrument bubble;
    bubble.envelope = {.attack = 0.001, .decay = 0.08, .sustain = 0, .release = 0.02, .curved = true};
    bubble.glideFromRatio = 0.5;
    bubble.glideSeconds = 0.05;
    Instrument sparkle;
    sparkle.envelope = {.attack = 0.002, .decay = 0.25, .sustain = 0, .release = 0.05, .curved = true};
    sparkle.partials = {{3, 0.25, 0.08}, {5.2, 0.1, 0.05}};
    Instrument fizz;
    fizz.waveform = Waveform::Noise;
    fizz.envelope = {.attack = 0.001, .decay = 0.05, .sustain = 0, .release = 0.02, .curved = true};
    fizz.lowPassHz = 7000;
    fizz.seed = 11;

    Sound pop = bubble.Render(880, 0.08);
    pop.Mix(Render(sparkle, ParseMelody("E6:0.25 B6:0.5"), 300), 0.04, 0.5f);
    pop.Mix(fizz.Render(1000, 0.05), 0, 0.15f);
    // The burst that plays it lasts about a quarter of a second and takes its sound with it.
    return pop.Resize(0.22).FadeOut(0.04).NormalizePeak(0.6f);
}

}  // namespace synth::sounds
