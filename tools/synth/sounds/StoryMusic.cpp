// The story's background music. Each piece is a few instruments playing written parts;
// the looping pieces fold their ringing tails back onto their start, so the seam is smooth.

#include <cmath>
#include <string>
#include <string_view>

#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"
#include "tools/synth/sounds/StorySounds.h"

namespace synth::sounds {
namespace {

constexpr int kRate = kMusicSampleRate;

// Adds a space after each copy, so the last token of one copy cannot run into the first of the
// next: Repeat("C3 G2", 2) gives "C3 G2 C3 G2 ". Zero times gives an empty string.
std::string Repeat(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) (text += part) += ' ';
    return text;
}

// Turns beats into seconds for echo delays, drum positions and loop lengths: 64 beats at 96 bpm is
// 64 * 60 / 96 = 40 s. Part takes the tempo itself, so written notes stay in beats.
double Seconds(double beats, double bpm) { return beats * 60 / bpm; }

Sound Part(const Instrument& instrument, const std::string& melody, double bpm) {
    return Render(instrument, ParseMelody(melody), bpm, kRate);
}

// ---- Instruments ----

Instrument ElectricPiano() {
    Instrument piano;
    piano.envelope = {.attack = 0.004, .decay = 0.6, .sustain = 0.25, .release = 0.4, .curved = true};
    piano.partials = {{2, 0.35, 0.4}, {3, 0.1, 0.2}};
    piano.lowPassHz = 3500;
    return piano;
}

Instrument SoftBass() {
    Instrument bass;
    bass.waveform = Waveform::Triangle;
    bass.envelope = {.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.15};
    bass.lowPassHz = 900;
    return bass;
}

// The 1.2 s release makes one chord overlap the next, and lets the last chord ring past the final
// beat. That ringing is part of the tail FoldToLoop wraps onto the start.
Instrument Pad(double attack) {
    Instrument pad;
    pad.waveform = Waveform::Triangle;
    pad.envelope = {.attack = attack, .decay = 0.5, .sustain = 0.8, .release = 1.2};
    pad.lowPassHz = 1400;
    pad.vibratoHz = 4.5;
    pad.vibratoCents = 5;
    return pad;
}

// With sustain at 0 a note dies away during its decay, however long the melody holds it, so the
// themes change the decay to set how long the bell rings.
Instrument Bell() {
    Instrument bell;
    bell.envelope = {.attack = 0.002, .decay = 1.2, .sustain = 0, .release = 0.6, .curved = true};
    // Bells ring with overtones that are not whole multiples of the note.
    bell.partials = {{2.76, 0.3, 0.5}, {5.4, 0.12, 0.2}};
    return bell;
}

Instrument Marimba() {
    Instrument marimba;
    marimba.envelope = {.attack = 0.002, .decay = 0.35, .sustain = 0, .release = 0.1, .curved = true};
    marimba.partials = {{4, 0.25, 0.05}};
    return marimba;
}

Instrument Flute() {
    Instrument flute;
    flute.waveform = Waveform::Triangle;
    flute.envelope = {.attack = 0.08, .decay = 0.3, .sustain = 0.75, .release = 0.35};
    flute.lowPassHz = 2600;
    flute.vibratoHz = 5;
    flute.vibratoCents = 12;
    return flute;
}

Instrument Pluck() {
    Instrument pluck;
    pluck.waveform = Waveform::Square;
    pluck.envelope = {.attack = 0.003, .decay = 0.12, .sustain = 0, .release = 0.05, .curved = true};
    pluck.lowPassHz = 1800;
    return pluck;
}

// ---- Drums ----

Sound Kick() {
    // The pitch starts at three times the 55 Hz note, 165 Hz, and drops to 55 Hz within 0.05 s;
    // this quick fall gives the drum its thump.
    Instrument kick;
    kick.envelope = {.attack = 0.001, .decay = 0.18, .sustain = 0, .release = 0.02, .curved = true};
    kick.glideFromRatio = 3;
    kick.glideSeconds = 0.05;
    return kick.Render(55, 0.2, 1, kRate);
}

Sound Hat(std::uint32_t seed) {
    Sound hat = FilteredNoise(
        0.06, FilterMode::HighPass, [](double) { return 6500.0; }, 0, seed, kRate);
    std::vector<float>& samples = hat.samples();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast matters: i and kRate are both integers, so i / kRate would be 0 throughout this
        // 0.06 s burst and the noise would not fade. With it the level falls to about 37% after
        // 0.015 s and under 2% at the end.
        samples[i] *= static_cast<float>(std::exp(-static_cast<double>(i) / kRate / 0.015));
    }
    return hat;
}

}  // namespace

Sound DailyTheme() {
    constexpr double kTempo = 96;
    constexpr double kBeats = 64;  // sixteen bars: C Am F G, four times
    // Sixteen beats per pass and four passes fill the 64 beats of kBeats. Keep the parts at that
    // length when editing: notes past it would fold onto the start, and a shorter part leaves a
    // gap before the loop.
    const std::string bass = Repeat("C3:2 C3:1 G2:1 A2:2 A2:1 E2:1 F2:2 F2:1 C3:1 G2:2 G2:1 D3:1", 4);
    const std::string pad = Repeat("C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4", 4);
    const std::string arpeggio = Repeat(
        "C4:0.5@0.6 G4:0.5@0.4 E4:0.5@0.5 G4:0.5@0.4 C5:0.5@0.5 G4:0.5@0.4 E4:0.5@0.5 G4:0.5@0.4 "
        "A3:0.5@0.6 E4:0.5@0.4 C4:0.5@0.5 E4:0.5@0.4 A4:0.5@0.5 E4:0.5@0.4 C4:0.5@0.5 E4:0.5@0.4 "
        "F3:0.5@0.6 C4:0.5@0.4 A3:0.5@0.5 C4:0.5@0.4 F4:0.5@0.5 C4:0.5@0.4 A3:0.5@0.5 C4:0.5@0.4 "
        "G3:0.5@0.6 D4:0.5@0.4 B3:0.5@0.5 D4:0.5@0.4 G4:0.5@0.5 D4:0.5@0.4 B3:0.5@0.5 D4:0.5@0.4",
        4);
    const std::string melody =
        "r:16 "
        "E5:1.5 D5:0.5 C5:1 G4:1 A4:1.5 C5:0.5 E5:2 F5:1 E5:1 D5:1 C5:1 D5:3 r:1 "
        "E5:1.5 F5:0.5 G5:1 E5:1 C5:1.5 D5:0.5 E5:2 A4:1 C5:1 F5:1 E5:1 D5:2 B4:1 G4:1 "
        "C5:1 E5:1 G5:1 E5:1 A5:2 G5:1 E5:1 F5:1 A5:1 G5:1 F5:1 E5:2 D5:2";

    Instrument bell = Bell();
    bell.envelope.decay = 0.8;
    Sound music = Part(SoftBass(), bass, kTempo);
    // The other layers are mixed into the bass, so it is scaled first; scaling later would also
    // turn down the layers already added.
    music.Scale(0.5f);
    music.Mix(Part(Pad(0.3), pad, kTempo), 0, 0.12f);
    music.Mix(Part(ElectricPiano(), arpeggio, kTempo), 0, 0.3f);
    music.Mix(Echo(Part(bell, melody, kTempo), Seconds(0.75, kTempo), 0.25f, 2), 0, 0.35f);
    // Folding comes before normalizing because the tail adds to the opening notes and can raise
    // the peak; the level has to be measured on the finished loop.
    return FoldToLoop(music, Seconds(kBeats, kTempo)).NormalizePeak(0.6f);
}

Sound CheerfulTheme() {
    constexpr double kTempo = 124;
    constexpr double kBeats = 80;  // twenty bars: G Em C D, five times
    // Notes without a length count as one beat: sixteen per pass, five passes, 80 beats.
    const std::string bass = Repeat("G2 D3 G3 D3 E2 B2 E3 B2 C3 G3 C3 G2 D3 A2 D3 F#3", 5);
    const std::string chords = Repeat(
        "r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 r:0.5 G3+B3+D4:0.5 "
        "r:0.5 E3+G3+B3:0.5 r:0.5 E3+G3+B3:0.5 r:0.5 E3+G3+B3:0.5 r:0.5 E3+G3+B3:0.5 "
        "r:0.5 E3+G3+C4:0.5 r:0.5 E3+G3+C4:0.5 r:0.5 E3+G3+C4:0.5 r:0.5 E3+G3+C4:0.5 "
        "r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5 r:0.5 F#3+A3+D4:0.5",
        5);
    // Sixteen beats, used twice in the melody; the trailing space keeps its last note apart from
    // the text joined after it.
    const std::string phraseA =
        "B4:0.5 D5:0.5 G5:1 F#5:0.5 E5:0.5 D5:1 E5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 E5:1 "
        "C5:0.5 E5:0.5 G5:1 E5:0.5 C5:0.5 E5:1 D5:0.5 F#5:0.5 A5:1 F#5:1 D5:1 ";
    const std::string melody = "r:16 " + phraseA +
                               "G5:1 D5:0.5 B4:0.5 G4:1 B4:1 E5:1 B4:0.5 G4:0.5 E4:1 G4:1 "
                               "C5:0.5 D5:0.5 E5:0.5 G5:0.5 E5:1 C5:1 D5:1.5 E5:0.5 F#5:1 A5:1 " +
                               phraseA +
                               "B5:1 A5:0.5 G5:0.5 D5:1 B4:1 E5:1 G5:1 B5:2 "
                               "A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:1 G5:1 F#5:1 A5:1 G5:2";

    Instrument bouncy = SoftBass();
    // Replaces the whole envelope but keeps SoftBass's triangle wave and 900 Hz low-pass. The
    // lower sustain and short release separate the one-beat notes, which are about 0.48 s apart at
    // this tempo.
    bouncy.envelope = {.attack = 0.005, .decay = 0.2, .sustain = 0.3, .release = 0.08, .curved = true};
    Sound music = Part(bouncy, bass, kTempo);
    music.Scale(0.5f);
    music.Mix(Part(Pluck(), chords, kTempo), 0, 0.1f);
    music.Mix(Echo(Part(Marimba(), melody, kTempo), Seconds(0.5, kTempo), 0.2f, 1), 0, 0.45f);
    // A light beat: kick on one and three, a soft hat on every off-beat.
    const Sound kick = Kick();
    const Sound hat = Hat(17);
    for (double beat = 0; beat < kBeats; beat += 1) {
        // Beats count from 0, so the even ones are one and three of a bar. The hat lands half a
        // beat later; the last, at beat 79.5, still starts before the loop ends at 80.
        if (static_cast<int>(beat) % 2 == 0) music.Mix(kick, Seconds(beat, kTempo), 0.22f);
        music.Mix(hat, Seconds(beat + 0.5, kTempo), 0.06f);
    }
    return FoldToLoop(music, Seconds(kBeats, kTempo)).NormalizePeak(0.6f);
}

Sound TenderTheme() {
    constexpr double kTempo = 70;
    // Twelve bars: F C Dm Bb F C Bb C Dm Am Bb C; the flute enters in the third.
    const std::string bass = "F2:4 C3:4 D3:4 Bb2:4 F2:4 C3:4 Bb2:4 C3:4 D3:4 A2:4 Bb2:4 C3:4";
    // This and the four strings below are one bar each: eight half-beat notes, four beats, with a
    // trailing space so they can be joined in any order.
    const std::string f = "F3:0.5 C4:0.5 F4:0.5 A4:0.5 C5:0.5 A4:0.5 F4:0.5 C4:0.5 ";
    const std::string c = "C3:0.5 G3:0.5 C4:0.5 E4:0.5 G4:0.5 E4:0.5 C4:0.5 G3:0.5 ";
    const std::string dm = "D3:0.5 A3:0.5 D4:0.5 F4:0.5 A4:0.5 F4:0.5 D4:0.5 A3:0.5 ";
    const std::string bb = "Bb2:0.5 F3:0.5 Bb3:0.5 D4:0.5 F4:0.5 D4:0.5 Bb3:0.5 F3:0.5 ";
    const std::string am = "A2:0.5 E3:0.5 A3:0.5 C4:0.5 E4:0.5 C4:0.5 A3:0.5 E3:0.5 ";
    const std::string piano = f + c + dm + bb + f + c + bb + c + dm + am + bb + c + "F3+A3+C4+F4:4";
    const std::string melody =
        "r:8 F5:2 E5:1 D5:1 D5:3 C5:1 C5:2 A4:1 C5:1 E5:3 r:1 F5:2 D5:1 F5:1 E5:2 G5:2 "
        "A5:2 F5:1 D5:1 E5:2 C5:1 E5:1 D5:2 F5:1 D5:1 E5:2 D5:1 C5:1 F5:4";

    Instrument keys = ElectricPiano();
    keys.envelope.decay = 1.0;
    keys.envelope.release = 0.9;
    // The extra F2 bar sits under the closing chord of the piano and the last flute note: 12 * 4 +
    // 4 = 52 beats in all three parts. Its leading space is needed because bass ends without one.
    Sound music = Part(SoftBass(), bass + " F2:4", kTempo);
    music.Scale(0.4f);
    music.Mix(Part(keys, piano, kTempo), 0, 0.35f);
    music.Mix(Part(Flute(), melody, kTempo), 0, 0.3f);
    // Played once, then the scene's own theme takes over: let the last chord ring out.
    return music.FadeOut(1.5).NormalizePeak(0.6f);
}

Sound StarNight() {
    constexpr double kTempo = 72;
    constexpr double kBeats = 48;  // twelve bars: Am F C G Am F C E F G Am Am
    const std::string bass = "A2:4 F2:4 C3:4 G2:4 A2:4 F2:4 C3:4 E2:4 F2:4 G2:4 A2:8";
    const std::string pad =
        "A3+C4+E4:4 F3+A3+C4:4 G3+C4+E4:4 G3+B3+D4:4 A3+C4+E4:4 F3+A3+C4:4 G3+C4+E4:4 G#3+B3+E4:4 "
        "F3+A3+C4:4 G3+B3+D4:4 A3+C4+E4:8";
    // High bells on the chord tones, one bar each, louder on the beat.
    const auto twinkle = [](std::string_view root, std::string_view top, std::string_view middle) {
        const std::string r(root), t(top), m(middle);
        return r + ":1@0.5 " + t + ":1@0.35 " + m + ":1@0.45 " + t + ":1@0.3 ";
    };
    const std::string am = twinkle("A5", "E6", "C6");
    const std::string twinkles = am + twinkle("F5", "C6", "A5") + twinkle("G5", "E6", "C6") +
                                 twinkle("G5", "D6", "B5") + am + twinkle("F5", "C6", "A5") +
                                 twinkle("G5", "E6", "C6") + twinkle("E5", "B5", "G#5") +
                                 twinkle("F5", "C6", "A5") + twinkle("G5", "D6", "B5") + am + am;
    const std::string melody =
        "r:16 E5:2 A5:1 C6:1 A5:3 F5:1 G5:2 E5:1 C5:1 B4:2 G#5:2 "
        "A5:2 C6:1 A5:1 B5:2 D6:1 B5:1 C6:3 B5:1 A5:4";

    Instrument celesta = Bell();
    // Swaps Bell's two uneven overtones for a single one at four times the note. The twinkles are
    // unaffected, since they call Bell() again and get a new Instrument.
    celesta.partials = {{4, 0.3, 0.3}};
    celesta.envelope.decay = 0.9;
    Sound music = Part(SoftBass(), bass, kTempo);
    music.Scale(0.35f);
    music.Mix(Part(Pad(0.9), pad, kTempo), 0, 0.14f);
    music.Mix(Echo(Part(Bell(), twinkles, kTempo), Seconds(1.5, kTempo), 0.3f, 2), 0, 0.16f);
    music.Mix(Echo(Part(celesta, melody, kTempo), Seconds(0.75, kTempo), 0.3f, 3), 0, 0.4f);
    return FoldToLoop(music, Seconds(kBeats, kTempo)).NormalizePeak(0.6f);
}

}  // namespace synth::sounds
