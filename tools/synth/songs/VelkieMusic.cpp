// The rhythm game's songs. Each is written bar by bar: a chord and the tune over it. The tune
// is the part the player taps (every note a food), so it is kept to notes a finger can follow.

#include "tools/synth/songs/VelkieMusic.h"

#include <map>
#include <string>
#include <string_view>

#include "tools/synth/SynthError.h"

namespace synth::songs {
namespace {

// Both texts are in the melody notation without a length; the songs append ":beats" and, where
// wanted, "@loudness". Each note must end in its one-digit octave, because SodaStarrySky rewrites
// that last character.
struct Chord {
    std::string_view bass;   ///< the root, low
    std::string_view triad;  ///< three notes joined by '+'
};

// The triads are inverted where needed to stay between E3 and D4, so that the accompaniment moves
// in small steps: from F to C, C4 stays while F3 and A3 sink to E3 and G3. The map is built on the
// first call and lives until the program ends, which keeps references into it valid.
const std::map<std::string_view, Chord>& Chords() {
    static const std::map<std::string_view, Chord> chords = {
        {"F", {"F2", "F3+A3+C4"}},  {"C", {"C3", "E3+G3+C4"}},  {"Bb", {"Bb2", "F3+Bb3+D4"}},
        {"Dm", {"D3", "F3+A3+D4"}}, {"Am", {"A2", "E3+A3+C4"}}, {"Gm", {"G2", "G3+Bb3+D4"}},
        {"G", {"G2", "G3+B3+D4"}},  {"D", {"D3", "F#3+A3+D4"}}, {"Em", {"E2", "E3+G3+B3"}},
        {"E", {"E2", "E3+G#3+B3"}},
    };
    return chords;
}

// A misspelt chord stops the song with an error instead of leaving a silent bar. The reference
// points into the static map, so callers may keep it.
const Chord& ChordNamed(std::string_view name) {
    const auto found = Chords().find(name);
    if (found == Chords().end()) throw SynthError("No chord named '" + std::string(name) + "'");
    return found->second;
}

/// One bar: its chord and the tune played over it ("" for none).
struct Bar {
    // A key of Chords().
    std::string_view chord;
    // Must fill the bar exactly, 3 beats in the waltz and 4 in the other songs, or all later notes
    // slip against the accompaniment. A note without a length counts one beat: "E5:2 D5" makes 3.
    std::string_view tune;
};

// The space at the end separates this bar's last note from the next bar's first.
std::string Join(const std::string& a, std::string_view b) { return a + std::string(b) + ' '; }

// Gives a bar without a tune its full length in the tune's text.
std::string Rest(int beats) { return "r:" + std::to_string(beats) + ' '; }

// ---- instruments ----

Instrument MusicBox() {
    Instrument box;
    box.envelope = {.attack = 0.003, .decay = 0.7, .sustain = 0.1, .release = 0.4, .curved = true};
    box.partials = {{2, 0.3, 0.4}, {4.1, 0.08, 0.15}};
    return box;
}

Instrument RoundBass() {
    Instrument bass;
    bass.waveform = Waveform::Triangle;
    bass.envelope = {.attack = 0.008, .decay = 0.25, .sustain = 0.55, .release = 0.12};
    bass.lowPassHz = 800;
    return bass;
}

Instrument SoftPluck() {
    Instrument pluck;
    pluck.waveform = Waveform::Square;
    // With no sustain, a stab dies away within about 0.15 s however long its note is written,
    // which leaves air between the chords.
    pluck.envelope = {.attack = 0.003, .decay = 0.15, .sustain = 0, .release = 0.06, .curved = true};
    pluck.lowPassHz = 1600;
    return pluck;
}

Instrument Whistle() {
    Instrument whistle;
    whistle.waveform = Waveform::Triangle;
    whistle.envelope = {.attack = 0.02, .decay = 0.2, .sustain = 0.7, .release = 0.2};
    whistle.lowPassHz = 3200;
    whistle.vibratoHz = 5.5;
    whistle.vibratoCents = 10;
    return whistle;
}

Instrument Glass() {
    Instrument glass;
    glass.envelope = {.attack = 0.002, .decay = 1.0, .sustain = 0, .release = 0.5, .curved = true};
    // These partials are not whole multiples of the note's frequency, which gives the struck,
    // glassy ring.
    glass.partials = {{2.76, 0.3, 0.4}, {5.4, 0.1, 0.2}};
    return glass;
}

Instrument WarmPad() {
    Instrument pad;
    pad.waveform = Waveform::Triangle;
    // At 96 beats a minute a beat is 0.625 s, so a chord swells over nearly the whole first beat
    // of its bar.
    pad.envelope = {.attack = 0.6, .decay = 0.5, .sustain = 0.8, .release = 1.0};
    pad.lowPassHz = 1200;
    pad.vibratoHz = 4;
    pad.vibratoCents = 6;
    return pad;
}

Instrument Kick() {
    Instrument kick;
    kick.envelope = {.attack = 0.001, .decay = 0.16, .sustain = 0, .release = 0.02, .curved = true};
    // The pitch starts at three times the note and falls to it within 0.05 s: the A1 of the songs,
    // 55 Hz, begins at 165 Hz.
    kick.glideFromRatio = 3;
    kick.glideSeconds = 0.05;
    return kick;
}

Instrument Hat() {
    Instrument hat;
    hat.waveform = Waveform::Noise;
    hat.envelope = {.attack = 0.0005, .decay = 0.03, .sustain = 0, .release = 0.01, .curved = true};
    hat.seed = 23;
    return hat;
}

}  // namespace

// The form is intro, verse, chorus, verse and outro: 4 + 16 + 16 + 16 + 4 = 56 bars of 3 beats, so
// 168 beats, or 80 s at 126 a minute.
RhythmSong StrawberryWaltz() {
    // Three beats a bar: the bass on one, the chord on two and three.
    const Bar intro[] = {{"F", ""}, {"C", ""}, {"F", ""}, {"C", ""}};
    const Bar verse[] = {
        {"F", "A4 C5 F5"},  {"C", "E5:2 D5"},  {"C", "C5 G4 Bb4"}, {"F", "A4:3"},
        {"Bb", "D5 F5 D5"}, {"F", "C5 A4 F4"}, {"C", "G4 Bb4 E5"}, {"F", "F5:3"},
        {"F", "A4 C5 F5"},  {"C", "G5:2 E5"},  {"C", "C5 E5 G5"},  {"F", "F5:2 C5"},
        {"Bb", "D5 F5 A5"}, {"F", "C6:2 A5"},  {"C", "G5 E5 C5"},  {"F", "F5:3"},
    };
    const Bar chorus[] = {
        {"Dm", "D5 F5 A5"},  {"Am", "C6:2 A5"}, {"Bb", "Bb5 A5 G5"}, {"F", "A5:3"},
        {"Gm", "G5 Bb5 G5"}, {"C", "E5 G5 C6"}, {"F", "A5 G5 F5"},   {"F", "C5:3"},
        {"Dm", "F5 A5 D6"},  {"Am", "C6:2 E5"}, {"Bb", "D5 F5 Bb5"}, {"F", "A5:3"},
        {"Gm", "Bb5 A5 G5"}, {"C", "G5 E5 C5"}, {"F", "F5 A5 C6"},   {"F", "F5:3"},
    };
    const Bar outro[] = {{"Bb", ""}, {"C", ""}, {"F", ""}, {"F", ""}};

    std::string bass, chords, tune;
    // Every call adds one whole bar to each of the texts for every bar it is given, which keeps
    // the parts in step; the order of the calls below is the form of the song.
    const auto play = [&](const auto& bars) {
        for (const Bar& bar : bars) {
            const Chord& chord = ChordNamed(bar.chord);
            bass += std::string(chord.bass) + ":1 r:2 ";
            chords += "r:1 " + std::string(chord.triad) + ":1@0.7 " + std::string(chord.triad) + ":1@0.55 ";
            // A bar without a tune still has to take its time. The four intro bars put 12 beats of
            // rest, about 5.7 s, before the first note; without them the tune would start together
            // with the intro.
            tune = bar.tune.empty() ? tune + Rest(3) : Join(tune, bar.tune);
        }
    };
    play(intro);
    play(verse);
    play(chorus);
    play(verse);
    play(outro);

    RhythmSong song;
    song.id = "1";
    song.title = "草莓圆舞曲";
    song.bpm = 126;
    song.sampleRate = kSongSampleRate;
    song.parts = {
        {MusicBox(), tune, 0.5f, 1.5, 0.2f, 1},
        {RoundBass(), bass, 0.45f},
        {SoftPluck(), chords, 0.12f},
    };
    // An index into parts: the tune has to stay first in the list, or the player would tap another
    // part.
    song.tapPart = 0;
    return song;
}

// Verse and chorus come twice with the bridge between them: 48 bars of 4 beats are 192 beats,
// about 103 s at 112 a minute.
RhythmSong HoneyPancakes() {
    const Bar intro[] = {{"G", ""}, {"D", ""}, {"Em", ""}, {"C", ""}};
    const Bar verse[] = {
        {"G", "B4 D5 G5 D5"}, {"D", "A4 D5 F#5:2"}, {"Em", "G5 E5 B4 E5"}, {"C", "C5 E5 G5:2"},
        {"G", "B4 D5 G5 B5"}, {"D", "A5 F#5 D5:2"}, {"Em", "E5 G5 B4 D5"}, {"C", "C5:2 r:2"},
    };
    const Bar chorus[] = {
        {"G", "G5:0.5 G5:0.5 A5 B5:2"}, {"D", "A5 F#5 D5:2"}, {"Em", "E5 G5 B5 G5"}, {"C", "E5:2 C5:2"},
        {"G", "D5 G5 B5 D6"},           {"D", "C6 A5 F#5:2"}, {"Em", "G5 E5 B4 E5"}, {"C", "G5:4"},
    };
    // The last bar is silent too, but "r:4" is written out, so it is joined like any tune instead
    // of going through Rest.
    const Bar bridge[] = {
        {"Em", "B4:2 E5:2"},   {"C", "G5:2 E5:2"},   {"G", "D5 G5 B5:2"},  {"D", "A5:2 F#5:2"},
        {"Em", "E5 G5 B5 E6"}, {"C", "C6 B5 G5 E5"}, {"D", "F#5 A5 D6:2"}, {"D", "r:4"},
    };
    const Bar outro[] = {{"G", ""}, {"D", ""}, {"C", ""}, {"G", ""}};

    std::string bass, chords, tune, kick, hat;
    const auto play = [&](const auto& bars) {
        for (const Bar& bar : bars) {
            const Chord& chord = ChordNamed(bar.chord);
            const std::string root(chord.bass), triad(chord.triad);
            // The lengths add up to 4 beats: 0.5 + 0.5 + 0.5 + 0.5 + 1 + 0.5 + 0.5. Any change to
            // the pattern must keep that sum, as in the three lines of text after it.
            bass += root + ":0.5 " + root + ":0.5@0.6 r:0.5 " + root + ":0.5@0.7 " + root + ":1 r:0.5 " +
                    root + ":0.5@0.6 ";
            // The chords fall on the second half of each beat, between the kicks.
            chords += "r:0.5 " + triad + ":0.5@0.7 r:0.5 " + triad + ":0.5@0.6 r:0.5 " + triad +
                      ":0.5@0.7 r:0.5 " + triad + ":0.5@0.6 ";
            // The kick sounds on beats one and three; each short hit is padded by a rest to two
            // beats.
            kick += "A1:0.25 r:1.75 A1:0.25 r:1.75 ";
            // The first rest of half a beat moves the hat off the beat, and the last one of a
            // quarter fills the bar.
            hat += "r:0.5 C6:0.25@0.5 r:0.75 C6:0.25@0.5 r:0.75 C6:0.25@0.5 r:0.75 C6:0.25@0.5 r:0.25 ";
            tune = bar.tune.empty() ? tune + Rest(4) : Join(tune, bar.tune);
        }
    };
    play(intro);
    play(verse);
    play(chorus);
    play(bridge);
    play(verse);
    play(chorus);
    play(outro);

    RhythmSong song;
    song.id = "2";
    song.title = "蜂蜜松饼";
    song.bpm = 112;
    song.sampleRate = kSongSampleRate;
    song.parts = {
        {Whistle(), tune, 0.34f, 0.5, 0.18f, 1},
        {RoundBass(), bass, 0.42f},
        {SoftPluck(), chords, 0.1f},
        {Kick(), kick, 0.3f},
        {Hat(), hat, 0.05f},
    };
    song.tapPart = 0;
    return song;
}

RhythmSong SodaStarrySky() {
    const Bar intro[] = {{"Am", ""}, {"F", ""}, {"C", ""}, {"G", ""}};
    const Bar verse[] = {
        {"Am", "E5 A5 C6 A5"}, {"F", "F5:2 A5 C6"}, {"C", "G5 E5 C5 E5"}, {"G", "D5:2 G5:2"},
        {"Am", "E5 A5 B5 C6"}, {"F", "A5:2 F5:2"},  {"C", "E5 G5 C6 E6"}, {"G", "D6:3 r:1"},
    };
    // Two notes struck together: a food on each side.
    const Bar chorus[] = {
        {"Am", "E5+A5:2 C6 B5"}, {"F", "F5+A5:2 C6:2"},  {"C", "E5+G5:2 E5 G5"},  {"G", "D5+B5:3 r:1"},
        {"Am", "E5+C6:2 B5 A5"}, {"F", "F5+A5:2 G5 F5"}, {"C", "E5+G5 C6 E6 D6"}, {"G", "G5+B5:4"},
    };
    const Bar outro[] = {{"Am", ""}, {"Am", ""}};

    std::string bass, pad, bells, tune, kick;
    const auto play = [&](const auto& bars) {
        for (const Bar& bar : bars) {
            const Chord& chord = ChordNamed(bar.chord);
            const std::string root(chord.bass), triad(chord.triad);
            // The root is struck on beats one, three and four, softer each time.
            bass += root + ":2 " + root + ":1@0.7 " + root + ":1@0.6 ";
            pad += triad + ":4 ";
            // The chord's notes an octave and a half up, one after another.
            std::string arpeggio;
            std::string_view notes = chord.triad;
            // Takes the triad apart at each '+'. For Am, "E3+A3+C4" becomes E5, A5 and C6, half a
            // beat each.
            while (!notes.empty()) {
                const std::size_t plus = notes.find('+');
                // For the last note plus is npos, and substr then takes all that is left.
                std::string note(notes.substr(0, plus));
                // Adding 2 to the octave digit lifts the note two octaves, which works only while
                // the result is still one digit.
                note.back() = static_cast<char>(note.back() + 2);
                arpeggio += note + ":0.5@0.5 ";
                // The last note needs its own case: npos + 1 wraps to 0, so substr would return
                // the same note again and the loop would never end.
                notes = plus == std::string_view::npos ? std::string_view() : notes.substr(plus + 1);
            }
            // Twice three half beats are 3 beats; the line below adds the fourth.
            bells += arpeggio + arpeggio;
            // The bass note with its octave replaced by 6, so "Bb2" gives "Bb6", closes the bar
            // softly, followed by half a beat of rest.
            bells += std::string(chord.bass).substr(0, chord.bass.size() - 1) + "6:0.5@0.35 r:0.5 ";
            kick += "A1:0.25 r:1.75 A1:0.25@0.7 r:1.75 ";
            tune = bar.tune.empty() ? tune + Rest(4) : Join(tune, bar.tune);
        }
    };
    play(intro);
    play(verse);
    play(chorus);
    play(verse);
    play(chorus);
    play(outro);

    RhythmSong song;
    song.id = "3";
    song.title = "汽水星空";
    song.bpm = 96;
    song.sampleRate = kSongSampleRate;
    song.parts = {
        {Glass(), tune, 0.45f, 0.75, 0.25f, 2},
        {RoundBass(), bass, 0.35f},
        {WarmPad(), pad, 0.12f},
        {MusicBox(), bells, 0.12f},
        {Kick(), kick, 0.22f},
    };
    // The tapped part is the tune, where a chord such as "E5+A5" holds two notes at the same
    // moment.
    song.tapPart = 0;
    song.fadeOutSeconds = 2.5;
    return song;
}

// Builds only the descriptions of the songs, anew on each call; nothing is rendered here. The
// order matches the ids "1" to "3".
std::vector<RhythmSong> VelkieMusic() { return {StrawberryWaltz(), HoneyPancakes(), SodaStarrySky()}; }

}  // namespace synth::songs
