/*
 * Turns melody text into timed notes, and timed notes into one sound. ParseMelody walks the text
 * with a running beat and stores an absolute start in each note, so Render can place notes without
 * regard to their order. Times stay in beats until Render, where the tempo converts both start and
 * length to seconds.
 */
#include "tools/synth/Melody.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "tools/synth/Notes.h"
#include "tools/synth/SynthError.h"

namespace synth {
namespace {

// from_chars stops at the first character it can't use, so the check on `stop` rejects "1x", and
// isfinite rejects "inf" and "nan", which do parse. `token` serves only the message.
double Number(std::string_view text, std::string_view token, const char* what) {
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) {
        throw SynthError("Melody token '" + std::string(token) + "': '" + std::string(text) + "' is not a " +
                         what);
    }
    return value;
}

}  // namespace

std::vector<Note> ParseMelody(std::string_view text, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\n' || text[at] == '\t') {
            ++at;
            continue;
        }
        // find_first_of gives npos when no separator follows, and min turns that into the end of
        // the text.
        const std::size_t end = std::min(text.find_first_of(" \n\t", at), text.size());
        const std::string_view token = text.substr(at, end - at);
        at = end;

        std::string_view pitches = token;
        double beats = 1;
        double velocity = 1;
        if (const std::size_t mark = pitches.find('@'); mark != std::string_view::npos) {
            velocity = Number(pitches.substr(mark + 1), token, "velocity");
            pitches = pitches.substr(0, mark);
            if (velocity < 0 || velocity > 1) {
                throw SynthError("Melody token '" + std::string(token) + "': velocity lies in 0 … 1");
            }
        }
        if (const std::size_t colon = pitches.find(':'); colon != std::string_view::npos) {
            beats = Number(pitches.substr(colon + 1), token, "number of beats");
            pitches = pitches.substr(0, colon);
            if (beats <= 0)
                throw SynthError("Melody token '" + std::string(token) + "': a length is positive");
        }
        if (pitches != "r" && pitches != "-") {
            while (true) {
                const std::size_t plus = pitches.find('+');
                // Without a '+', `plus` is npos and substr takes all that is left. A trailing '+'
                // leaves an empty name, which NoteNumber rejects.
                const std::string_view name = pitches.substr(0, plus);
                try {
                    notes.push_back(Note{beat, beats, NoteFrequency(name), velocity});
                } catch (const SynthError& error) {
                    throw SynthError("Melody token '" + std::string(token) + "': " + error.what());
                }
                if (plus == std::string_view::npos) break;
                pitches = pitches.substr(plus + 1);
            }
        }
        // Advances once per token, after the whole chord, so its notes share one start beat. Rests
        // advance it too: in "C5:0.5 r:1.5 E5" the E5 starts at beat 2.
        beat += beats;
    }
    return notes;
}

double EndBeat(const std::vector<Note>& notes) {
    double end = 0;
    for (const Note& note : notes) end = std::max(end, note.beat + note.beats);
    return end;
}

Sound Render(const Instrument& instrument, const std::vector<Note>& notes, double bpm, int sampleRate) {
    // Written as a negation so that a NaN tempo fails as well.
    if (!(bpm > 0) || !std::isfinite(bpm))
        throw SynthError("A tempo is a positive number of beats per minute");
    const double secondsPerBeat = 60 / bpm;
    Sound result(sampleRate);
    for (const Note& note : notes) {
        result.Mix(instrument.Render(note.frequency, note.beats * secondsPerBeat, note.velocity, sampleRate),
                   note.beat * secondsPerBeat);
    }
    return result;
}

}  // namespace synth
