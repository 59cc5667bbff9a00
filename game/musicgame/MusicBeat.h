#pragma once

#include <deque>
#include <string_view>

namespace ScenesScripts::MusicGame {

/// One beat of a song's beat map: when its food is due, on the game clock, and where it shows.
struct MusicBeat {
    double seconds = 0;
    /// 1: the left half, 2: the right half; any other value keeps the food template's position.
    int direction = 0;

    bool operator==(const MusicBeat&) const = default;
};

/// Reads a beat map: a JSON array of {"seconds": number, "direction": int}, in ascending order of
/// seconds (equal times allowed). Raises engine::EngineError saying which beat is wrong and how
/// (not JSON, not an array, a missing or non-numeric key, a negative or non-finite time, a beat
/// earlier than the one before it).
std::deque<MusicBeat> ParseBeatMap(std::string_view json);

}  // namespace ScenesScripts::MusicGame
