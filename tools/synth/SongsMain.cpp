// Writes the rhythm game's content from its songs (songs/VelkieMusic.cpp):
//   velkie_synth_songs <output folder> <cache folder>
// For each song the sound "Audio/VelkieMusic/music/music (<id>).wav" and the beat map
// "Audio/VelkieMusic/bets/bets<id>.json", both from the same notes; then the song list
// "Audio/VelkieMusic/info.xml". Rendering is the slow part: a song whose key (SongKey) matches the
// one kept in the cache folder beside an existing sound is not rendered again.
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "tools/synth/RhythmSong.h"
#include "tools/synth/SynthError.h"
#include "tools/synth/WavFile.h"
#include "tools/synth/songs/VelkieMusic.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <output folder> <cache folder>\n";
        return 2;
    }
    try {
        const fs::path root = fs::path(argv[1]) / "Audio/VelkieMusic";
        const fs::path cache = argv[2];
        const std::vector<synth::RhythmSong> songs = synth::songs::VelkieMusic();
        std::vector<std::future<double>> rendering;
        for (const synth::RhythmSong& song : songs) {
            rendering.push_back(std::async(std::launch::async, [&song, &root, &cache] {
                return synth::MakeSong(song, root / ("music/music (" + song.id + ").wav"),
                                       cache / ("music (" + song.id + ").key"));
            }));
        }
        std::vector<double> lengths;
        for (std::future<double>& length : rendering) lengths.push_back(length.get());
        for (std::size_t i = 0; i < songs.size(); ++i) {
            const std::vector<synth::SongBeat> beats = synth::SongBeats(songs[i]);
            if (!beats.empty() && beats.back().seconds >= lengths[i])
                throw synth::SynthError("Song '" + songs[i].id + "' has a tap after its end");
            synth::WriteFileAtomically(root / ("bets/bets" + songs[i].id + ".json"),
                                       synth::BeatMapJson(beats));
        }
        synth::WriteFileAtomically(root / "info.xml", synth::SongListXml(songs, lengths));
    } catch (const std::exception& error) {
        std::cerr << "velkie_synth_songs: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
