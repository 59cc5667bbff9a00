#pragma once

#include <string_view>

namespace synth {

/// Frequency of a MIDI note number in equal temperament, A4 = 69 = 440 Hz.
double MidiFrequency(double midiNote);
/// MIDI note number of a name: a letter A–G, an optional '#' or 'b', an octave ("C4" = 60,
/// "F#5", "Bb3", "C-1" = 0). Raises SynthError for anything else.
int NoteNumber(std::string_view name);
/// Frequency of a note name ("A4" = 440 Hz).
double NoteFrequency(std::string_view name);

}  // namespace synth
