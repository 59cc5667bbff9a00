#pragma once

#include <string_view>
#include <vector>

#include "tools/synth/Instrument.h"
#include "tools/synth/Sound.h"

namespace synth {

/// A note placed in beats.
struct Note {
    double beat = 0;   ///< start, beats from the melody's start
    double beats = 1;  ///< how long it is held
    double frequency = 440;
    double velocity = 1;
};

/// Reads a melody written as tokens separated by spaces, each taking its length in beats
/// after the one before it:
///   "C5"          one beat of C5          "C5:0.5"   half a beat
///   "E5+G5+C6:2"  a chord of two beats    "r:1.5"    a rest ("-" too)
///   "A4:1@0.6"    velocity 0.6 (0 … 1, default 1)
/// `startBeat` shifts every note. Raises SynthError naming the token that is wrong.
std::vector<Note> ParseMelody(std::string_view text, double startBeat = 0);

/// The beat at which the last note is let go.
double EndBeat(const std::vector<Note>& notes);

/// Plays the notes on the instrument at `bpm` beats per minute. The sound lasts until the
/// last release has faded.
Sound Render(const Instrument& instrument, const std::vector<Note>& notes, double bpm,
             int sampleRate = kSampleRate);

}  // namespace synth
