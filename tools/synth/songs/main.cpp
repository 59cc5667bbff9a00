// Writes the music service's packaged songs as WAV files, with one line per song on standard
// output for the encoder: "<file> <title> <artist> <album>", separated by tabs.
//   velkie_synth_songs <output folder>

#include <filesystem>
#include <iostream>

#include "tools/synth/WavFile.h"
#include "tools/synth/songs/DeskSongs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        for (const synth::songs::DeskSong& song : synth::songs::DeskSongs()) {
            synth::WriteFileAtomically(root / (song.file + ".wav"), synth::EncodeWav(song.render()));
            std::cout << song.file << '\t' << song.title << '\t' << song.artist << '\t' << song.album << '\n';
        }
    } catch (const std::exception& error) {
        std::cerr << "velkie_synth_songs: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
