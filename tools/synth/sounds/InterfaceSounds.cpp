/*
 * Makes three interface sounds from short decaying notes. The click layers two instruments and is
 * set to a fixed length, while the other two play a rising pair of notes and take their length
 * from the tempo. Each ends with a fade and then a peak level, in that order, so that the fade
 * cannot change the final peak.
 */
#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"
#include "tools/synth/Notes.h"
#include "tools/synth/sounds/Sounds.h"

namespace synth::sounds {

Sound Click() {
    // A sine that drops in pitch reads as a soft "pop"; a breath of noise gives it an edge.
    Instrument pop;
    pop.envelope = {.attack = 0.001, .decay = 0.045, .sustain = 0, .release = 0.01, .curved = true};
    // The pitch starts at 620 * 1.9 = 1178 Hz and reaches 620 Hz after 0.02 s.
    pop.glideFromRatio = 1.9;
    pop.glideSeconds = 0.02;
    Instrument tick;
    tick.waveform = Waveform::Noise;
    tick.envelope = {.attack = 0.0005, .decay = 0.006, .sustain = 0, .release = 0.002, .curved = true};
    tick.lowPassHz = 5000;
    tick.seed = 7;

    Sound click = pop.Render(620, 0.05);
    click.Mix(tick.Render(1000, 0.007), 0, 0.25f);
    return click.Resize(0.07).FadeOut(0.005).NormalizePeak(0.6f);
}

Sound Popup() {
    Instrument chime;
    chime.envelope = {.attack = 0.004, .decay = 0.5, .sustain = 0, .release = 0.05, .curved = true};
    chime.partials = {{2, 0.3, 0.25}, {3, 0.12, 0.12}, {4.2, 0.05, 0.06}};
    const Sound notes = Render(chime, ParseMelody("G5:0.25 D6:1"), 160);
    return Echo(notes, 0.12, 0.28f, 2).FadeOut(0.02).NormalizePeak(0.55f);
}

Sound Notice() {
    Instrument blip;
    blip.waveform = Waveform::Square;
    blip.envelope = {.attack = 0.003, .decay = 0.04, .sustain = 0.45, .release = 0.05, .curved = true};
    blip.lowPassHz = 3200;
    const Sound notes = Render(blip, ParseMelody("A5:0.2 E6:0.25"), 200);
    // The notes are const, so the fade and scaling work on a copy.
    return Sound(notes).FadeOut(0.01).NormalizePeak(0.5f);
}

}  // namespace synth::sounds
