// Writes the rhythm game's content from its songs (songs/VelkieMusic.cpp):
//   velkie_synth_songs <output folder> <cache folder>
// For each song the sound "Audio/VelkieMusic/music/music (<id>).wav" and the beat map
// "Audio/VelkieMusic/bets/bets<id>.json", both from the same notes; then the song list
// "Audio/VelkieMusic/info.xml". Rendering is the slow part: a song whose key (SongKey) matches the
// one kept in the cache folder beside an existing sound is not rendered again.
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/synth/RhythmSong.h"
#include "tools/synth/SynthError.h"
#include "tools/synth/WavFile.h"
#include "tools/synth/songs/VelkieMusic.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The song's length in seconds, rendering it unless the cache holds it under the same key.
double MakeSong(const synth::RhythmSong& song, const fs::path& sound, const fs::path& cached) {
    const std::string key = synth::SongKey(song);
    if (fs::exists(sound) && fs::exists(cached)) {
        std::istringstream kept(ReadAll(cached));
        std::string keptKey;
        double seconds = 0;
        if (kept >> keptKey >> seconds && keptKey == key) return seconds;
    }
    const synth::Sound music = synth::RenderSong(song);
    synth::WriteFileAtomically(sound, synth::EncodeWav(music));
    synth::WriteFileAtomically(cached, key + ' ' + std::to_string(music.seconds()) + '\n');
    return music.seconds();
}

}  // namespace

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
                return MakeSong(song, root / ("music/music (" + song.id + ").wav"),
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
