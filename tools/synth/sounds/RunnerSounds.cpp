#include "tools/synth/sounds/RunnerSounds.h"

#include "tools/synth/Instrument.h"

namespace synth::sounds {

Sound RunnerJump() {
    // A triangle gliding up an octave reads as a spring; a faint fifth above keeps it bright.
    Instrument spring;
    spring.waveform = Waveform::Triangle;
    spring.envelope = {.attack = 0.004, .decay = 0.2, .sustain = 0, .release = 0.03, .curved = true};
    spring.glideFromRatio = 0.5;
    spring.glideSeconds = 0.12;
    spring.partials = {{1.5, 0.2, 0.15}};
    Sound jump = spring.Render(660, 0.22);
    return jump.Resize(0.26).FadeOut(0.02).NormalizePeak(0.55f);
}

Sound RunnerHit() {
    // A low sine dropping fast is the thump; filtered noise after it is the rattle of the obstacle.
    Instrument thump;
    thump.envelope = {.attack = 0.002, .decay = 0.18, .sustain = 0, .release = 0.04, .curved = true};
    thump.glideFromRatio = 2.2;
    thump.glideSeconds = 0.08;
    Instrument rattle;
    rattle.waveform = Waveform::Noise;
    rattle.envelope = {.attack = 0.002, .decay = 0.16, .sustain = 0, .release = 0.05, .curved = true};
    rattle.lowPassHz = 1800;
    rattle.seed = 17;
    Sound hit = thump.Render(110, 0.2);
    hit.Mix(rattle.Render(1000, 0.18), 0.015, 0.35f);
    return hit.Resize(0.4).FadeOut(0.03).NormalizePeak(0.7f);
}

}  // namespace synth::sounds
