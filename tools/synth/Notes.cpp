/*
 * Reads a note name into a MIDI number, from which NoteFrequency derives the pitch through
 * MidiFrequency.
 */
#include "tools/synth/Notes.h"

#include <charconv>
#include <cmath>
#include <string>

#include "tools/synth/SynthError.h"

namespace synth {

double MidiFrequency(double midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12); }

int NoteNumber(std::string_view name) {
    const auto fail = [&] {
        throw SynthError("'" + std::string(name) + "' is not a note name (like C4, F#5, Bb3)");
    };
    if (name.size() < 2) fail();
    // Semitones above C, not above A, because octave numbers change at C.
    constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') fail();
    int semitone = kSemitones[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    const char* begin = name.data() + at;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(begin, end, octave);
    // from_chars takes a minus sign, which is how "C-1" reads; "C#" fails here for want of an
    // octave.
    if (error != std::errc() || stop != end || begin == end || octave < -1 || octave > 9) fail();
    // "Bb3" gives (3 + 1) * 12 + 11 - 1 = 58. The range is checked after the accidental, since
    // "Cb-1" gives -1 and "G#9" gives 128.
    const int number = (octave + 1) * 12 + semitone;
    if (number < 0 || number > 127) fail();
    return number;
}

double NoteFrequency(std::string_view name) { return MidiFrequency(NoteNumber(name)); }

}  // namespace synth
