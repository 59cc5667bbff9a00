/*
 * Builds three short effects, each by setting up instruments, rendering them and, where needed,
 * layering or echoing the result. Every sound is then brought to a fixed length before its end is
 * faded, so that the fade falls on the final end, and the peak is set last because the steps
 * before it change the level.
 */
#include "tools/synth/sounds/DrawLineSounds.h"

#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"

namespace synth::sounds {

Sound BeeBuzz() {
    // A filtered saw with a fast, deep vibrato is a wing beat; it swells and fades.
    Instrument wings;
    wings.waveform = Waveform::Saw;
    wings.envelope = {.attack = 0.08, .decay = 0.25, .sustain = 0, .release = 0.06, .curved = true};
    wings.vibratoHz = 22;
    wings.vibratoCents = 60;
    wings.lowPassHz = 1400;
    Sound buzz = wings.Render(220, 0.34);
    return buzz.Resize(0.42).FadeIn(0.01).FadeOut(0.03).NormalizePeak(0.45f);
}

Sound Sting() {
    Instrument zap;
    zap.waveform = Waveform::Square;
    zap.envelope = {.attack = 0.002, .decay = 0.08, .sustain = 0, .release = 0.02, .curved = true};
    zap.glideFromRatio = 1.6;
    zap.glideSeconds = 0.06;
    zap.lowPassHz = 3000;
    Instrument whimper;
    whimper.waveform = Waveform::Triangle;
    whimper.envelope = {.attack = 0.03, .decay = 0.3, .sustain = 0, .release = 0.05, .curved = true};
    whimper.glideFromRatio = 1.3;
    whimper.glideSeconds = 0.3;
    Sound sting = zap.Render(1200, 0.09);
    // The zap is over after 0.09 s and a release of 0.02 s, so the whimper at 0.14 s follows a
    // tiny gap.
    sting.Mix(whimper.Render(700, 0.32), 0.14, 0.8f);
    return sting.Resize(0.6).FadeOut(0.03).NormalizePeak(0.6f);
}

Sound Saved() {
    Instrument chime;
    chime.envelope = {.attack = 0.004, .decay = 0.45, .sustain = 0, .release = 0.05, .curved = true};
    chime.partials = {{2, 0.3, 0.25}, {3, 0.1, 0.12}};
    // At 200 beats a minute a beat is 0.3 s: two notes of 0.15 s, then one of 0.45 s.
    const Sound notes = Render(chime, ParseMelody("C6:0.5 E6:0.5 G6:1.5"), 200);
    return Echo(notes, 0.1, 0.25f, 1).Resize(0.9).FadeOut(0.05).NormalizePeak(0.55f);
}

}  // namespace synth::sounds
