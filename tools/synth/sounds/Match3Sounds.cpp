#include "tools/synth/sounds/Match3Sounds.h"

#include <cmath>
#include <string>

#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"
#include "tools/synth/SynthError.h"

namespace synth::sounds {

Sound FruitExchange() {
    // Two short knocks a fifth apart, with a breath of noise: a fruit picked up and set down.
    Instrument knock;
    knock.waveform = Waveform::Triangle;
    knock.envelope = {.attack = 0.001, .decay = 0.05, .sustain = 0, .release = 0.01, .curved = true};
    knock.glideFromRatio = 1.5;
    knock.glideSeconds = 0.015;
    Instrument brush;
    brush.waveform = Waveform::Noise;
    brush.envelope = {.attack = 0.002, .decay = 0.03, .sustain = 0, .release = 0.01, .curved = true};
    brush.lowPassHz = 3500;
    brush.seed = 15;

    Sound sound = knock.Render(520, 0.05);
    sound.Mix(knock.Render(780, 0.05, 0.8), 0.055);
    sound.Mix(brush.Render(1000, 0.03), 0, 0.2f);
    return sound.Resize(0.14).FadeOut(0.01).NormalizePeak(0.55f);
}

Sound FruitXiao(int step) {
    if (step < 1 || step > 6) throw SynthError("a removal sound is step 1 … 6, not " + std::to_string(step));
    // A bubbly pop on the notes of a major pentatonic scale from G5, with a bell partial above it.
    static constexpr int kSemitones[] = {0, 2, 4, 7, 9, 12};
    const double frequency = 783.99 * std::pow(2.0, kSemitones[step - 1] / 12.0);
    Instrument pop;
    pop.envelope = {.attack = 0.002, .decay = 0.16, .sustain = 0, .release = 0.04, .curved = true};
    pop.partials = {{2, 0.25, 0.2}, {3, 0.08, 0.1}};
    pop.glideFromRatio = 0.7;
    pop.glideSeconds = 0.03;
    Instrument fizz;
    fizz.waveform = Waveform::Noise;
    fizz.envelope = {.attack = 0.001, .decay = 0.02, .sustain = 0, .release = 0.01, .curved = true};
    fizz.lowPassHz = 7000;
    fizz.seed = 40 + static_cast<std::uint32_t>(step);

    Sound sound = pop.Render(frequency, 0.12);
    sound.Mix(fizz.Render(1000, 0.02), 0, 0.15f);
    return Echo(sound, 0.07, 0.2f, 1).Resize(0.32).FadeOut(0.02).NormalizePeak(0.5f);
}

}  // namespace synth::sounds
