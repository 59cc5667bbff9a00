// Short songs for the focus clock's music player: a melody over a bass and a soft pad, each in
// its own key and tempo, so that searching and playing have real music to find.

#include "tools/synth/songs/DeskSongs.h"

#include <string>
#include <string_view>

#include "tools/synth/Effects.h"
#include "tools/synth/Instrument.h"
#include "tools/synth/Melody.h"

namespace synth::songs {
namespace {

// Perform renders the three parts of a song at this one rate, so that a given moment falls on the
// same sample in each of them when they are mixed.
constexpr int kRate = 22050;

// Each copy is followed by a space, which keeps the last note of one pass apart from the first of
// the next: "G2:4" and "C3:4" stay two notes. Zero times gives an empty text.
std::string Repeat(std::string_view part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) (text += part) += ' ';
    return text;
}

// The songs choose only the waveform and the depth of the vibrato, from 4 cents for the square
// wave to 10 for the sine.
Instrument Lead(Waveform waveform, double vibratoCents) {
    Instrument lead;
    lead.waveform = waveform;
    lead.envelope = {.attack = 0.02, .decay = 0.3, .sustain = 0.6, .release = 0.3};
    lead.lowPassHz = 3000;
    lead.vibratoHz = 5;
    lead.vibratoCents = vibratoCents;
    return lead;
}

Instrument Keys() {
    Instrument keys;
    keys.envelope = {.attack = 0.004, .decay = 0.6, .sustain = 0.25, .release = 0.4, .curved = true};
    keys.partials = {{2, 0.35, 0.4}, {3, 0.1, 0.2}};
    keys.lowPassHz = 3500;
    return keys;
}

Instrument Bass() {
    Instrument bass;
    bass.waveform = Waveform::Triangle;
    bass.envelope = {.attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.15};
    bass.lowPassHz = 900;
    return bass;
}

Instrument Pad() {
    Instrument pad;
    pad.waveform = Waveform::Triangle;
    pad.envelope = {.attack = 0.4, .decay = 0.5, .sustain = 0.8, .release = 1.2};
    pad.lowPassHz = 1400;
    return pad;
}

// The three texts run side by side from the first beat, so they must add up to the same number of
// beats: here 32, as two lines of 16 in the melody and a 16-beat pattern played twice in chords
// and bass. The songs fill this with designated initializers, which must keep the order of the
// fields.
struct Score {
    double bpm;
    std::string melody, chords, bass;
    Instrument lead;
};

// The bass is rendered first and becomes the sound that pad and lead are mixed into, both from
// time 0. The gains 0.5, 0.14 and 0.4 set only the balance between the parts, since NormalizePeak
// scales the sum afterwards.
Sound Perform(const Score& score) {
    Sound music = Render(Bass(), ParseMelody(score.bass), score.bpm, kRate);
    music.Scale(0.5f);
    music.Mix(Render(Pad(), ParseMelody(score.chords), score.bpm, kRate), 0, 0.14f);
    // The echo follows the tempo, three quarters of a beat behind the lead: 60 / 84 * 0.75 is
    // about 0.54 s.
    music.Mix(
        Echo(Render(score.lead, ParseMelody(score.melody), score.bpm, kRate), 60 / score.bpm * 0.75, 0.2f, 2),
        0, 0.4f);
    return music.FadeIn(0.3).FadeOut(1.5).NormalizePeak(0.7f);
}

Sound StarlightSerenade() {
    return Perform({.bpm = 84,
                    .melody = "E5:2 G5:1 E5:1 D5:2 C5:2 A4:2 C5:1 D5:1 E5:4 "
                              "E5:2 G5:1 A5:1 G5:2 E5:2 D5:2 E5:1 D5:1 C5:4",
                    .chords = Repeat("C4+E4+G4:4 A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4", 2),
                    .bass = Repeat("C3:4 A2:4 F2:4 G2:4", 2),
                    .lead = Keys()});
}

Sound MorningCoffee() {
    return Perform({.bpm = 112,
                    .melody = "G4:1 B4:1 D5:1 B4:1 C5:2 A4:2 B4:1 D5:1 G5:2 F#5:1 E5:1 D5:2 "
                              "G4:1 B4:1 D5:1 E5:1 C5:2 E5:2 D5:1 B4:1 A4:1 F#4:1 G4:4",
                    .chords = Repeat("G3+B3+D4:4 C4+E4+G4:4 G3+B3+D4:4 D4+F#4+A4:4", 2),
                    .bass = Repeat("G2:2 D3:2 C3:2 G2:2 G2:2 B2:2 D3:2 F#2:2", 2),
                    .lead = Lead(Waveform::Triangle, 6)});
}

Sound RainyWindow() {
    return Perform({.bpm = 72,
                    .melody = "A4:2 C5:1 E5:1 D5:2 C5:2 B4:2 G4:2 A4:4 "
                              "E5:2 D5:1 C5:1 B4:2 C5:1 D5:1 E5:2 C5:2 A4:4",
                    .chords = Repeat("A3+C4+E4:4 F3+A3+C4:4 G3+B3+D4:4 E3+G#3+B3:4", 2),
                    .bass = Repeat("A2:4 F2:4 G2:4 E2:4", 2),
                    .lead = Lead(Waveform::Sine, 10)});
}

Sound FocusFlow() {
    return Perform({.bpm = 100,
                    .melody = "D5:1 F5:1 A5:2 G5:1 F5:1 E5:2 D5:1 E5:1 F5:1 A5:1 G5:4 "
                              "A5:1 G5:1 F5:2 E5:1 D5:1 C5:2 D5:1 F5:1 E5:1 C5:1 D5:4",
                    .chords = Repeat("D4+F4+A4:4 Bb3+D4+F4:4 C4+E4+G4:4 A3+C#4+E4:4", 2),
                    .bass = Repeat("D3:2 A2:2 Bb2:2 F2:2 C3:2 G2:2 A2:2 E2:2", 2),
                    .lead = Lead(Waveform::Square, 4)});
}

Sound GoodnightMoon() {
    return Perform({.bpm = 66,
                    .melody = "C5:2 A4:2 F4:2 A4:1 C5:1 D5:2 C5:2 A4:4 "
                              "Bb4:2 A4:1 G4:1 F4:2 G4:1 A4:1 G4:2 E4:2 F4:4",
                    .chords = Repeat("F3+A3+C4:4 D3+F3+A3:4 Bb3+D4+F4:4 C4+E4+G4:4", 2),
                    .bass = Repeat("F2:4 D2:4 Bb2:4 C3:4", 2),
                    .lead = Keys()});
}

}  // namespace

// Each entry holds the function, not its sound, so a song is rendered only when render is called.
// The file names must differ, because each names an output file, and no text may hold a tab or a
// line break, which separate the fields and songs in the list for tagging.
std::vector<DeskSong> DeskSongs() {
    const std::string album = "书桌旁的歌";
    return {
        {"starlight-serenade", "星光小夜曲", "薇尔琪", album, StarlightSerenade},
        {"morning-coffee", "晨间咖啡", "米欧", album, MorningCoffee},
        {"rainy-window", "雨天的窗", "薇尔琪", album, RainyWindow},
        {"focus-flow", "Focus Flow", "Velkie Band", album, FocusFlow},
        {"goodnight-moon", "晚安，月亮", "薇尔琪", album, GoodnightMoon},
    };
}

}  // namespace synth::songs
