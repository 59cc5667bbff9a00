/*
 * Renders three parts at one tempo, mixes pad and bass into the bell from time 0, and shapes the
 * sum with an echo, a fixed length, a fade and a peak level.
 */
#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"
#include "tools/synth/sounds/Sounds.h"

namespace synth::sounds {

Sound LogoJingle() {
    constexpr double kTempo = 125;  // a sixteenth note is 0.12 s
    Instrument bell;
    bell.envelope = {.attack = 0.003, .decay = 0.35, .sustain = 0.1, .release = 0.25, .curved = true};
    bell.partials = {{2, 0.35, 0.3}, {3, 0.1, 0.15}};
    Instrument pad;
    pad.waveform = Waveform::Triangle;
    pad.envelope = {.attack = 0.03, .decay = 0.3, .sustain = 0.55, .release = 0.3};
    pad.lowPassHz = 2500;
    pad.vibratoHz = 5;
    pad.vibratoCents = 6;
    Instrument bass;
    bass.waveform = Waveform::Triangle;
    bass.envelope = {.attack = 0.01, .decay = 0.2, .sustain = 0.6, .release = 0.2};

    // An upward arpeggio lands on a warm chord, with a sparkle on top.
    Sound jingle = Render(bell, ParseMelody("C5:0.25 E5:0.25 G5:0.25 C6:0.25 E6+G6:2@0.5"), kTempo);
    // The rest of one beat matches the four sixteenths of the arpeggio, so pad and bass enter at
    // 0.48 s, together with the bell's E6+G6.
    jingle.Mix(Render(pad, ParseMelody("r:1 E4+G4+C5:1.7@0.7"), kTempo), 0, 0.5f);
    jingle.Mix(Render(bass, ParseMelody("r:1 C3:1.7"), kTempo), 0, 0.6f);
    return Echo(jingle, 0.18, 0.2f, 1).Resize(1.5).FadeOut(0.25).NormalizePeak(0.7f);
}

}  // namespace synth::sounds
