#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/synth/Instrument.h"
#include "tools/synth/Sound.h"

namespace synth {

/// One instrument playing a written part of a song (melody text as ParseMelody reads it).
struct SongPart {
    Instrument instrument;
    std::string melody;
    float gain = 1;
    /// An echo of the part: repeats every `echoBeats`, each `echoFeedback` as loud; 0 repeats: none.
    double echoBeats = 0;
    float echoFeedback = 0;
    int echoRepeats = 0;
};

/// A song of the rhythm game: its parts, and which part the player taps along to. The beat map
/// is read from the same notes the song is rendered from, so the two cannot drift apart.
struct RhythmSong {
    std::string id;     ///< the song id of the game's song list ("1")
    std::string title;  ///< shown in the song list
    double bpm = 120;
    int sampleRate = kSampleRate;
    std::vector<SongPart> parts;
    /// Index into `parts` of the part whose notes become the foods.
    std::size_t tapPart = 0;
    /// Seconds of fade at the end, after the last note has rung out.
    double fadeOutSeconds = 1.5;
};

/// One tap: when its note starts, and on which half of the screen its food shows.
struct SongBeat {
    double seconds = 0;
    int direction = 1;  ///< 1 left, 2 right
};

/// The mix of every part, brought to a safe peak and faded out at its end. Raises SynthError for a
/// song without parts, a tap part out of range or a melody that does not read.
Sound RenderSong(const RhythmSong& song);

/// The taps in time order: one per note of the tap part. A lone note goes to the right when it lies
/// at or above the middle pitch of the part, else to the left; of notes struck together (a chord)
/// the lowest goes left and the others right.
std::vector<SongBeat> SongBeats(const RhythmSong& song);

/// The beat map file: a JSON array of {"seconds": …, "direction": …} in time order.
std::string BeatMapJson(const std::vector<SongBeat>& beats);

/// The song list file: <VelkieMusic> with a <song> per song holding <name>, <id> and, for the
/// curious, <seconds> and <taps> (the game reads only name and id).
std::string SongListXml(const std::vector<RhythmSong>& songs, const std::vector<double>& lengths);

/// A fingerprint of everything the song's sound is rendered from (tempo, rate, every part and
/// instrument setting, kRenderVersion): equal keys render equal sounds, so a build can keep a
/// rendered song whose key has not changed.
std::string SongKey(const RhythmSong& song);

/// Writes the song's sound to `sound` unless `keyFile` holds the song's key beside an existing sound
/// (then the kept sound is the same); then keeps the key and the length in `keyFile`. Returns the
/// length in seconds. Raises SynthError when a file cannot be written.
double MakeSong(const RhythmSong& song, const std::filesystem::path& sound,
                const std::filesystem::path& keyFile);

/// Raise when the way notes are turned into sound changes, so every cached song renders anew.
inline constexpr int kRenderVersion = 1;

}  // namespace synth
