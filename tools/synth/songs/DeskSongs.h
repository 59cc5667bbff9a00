#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Sound.h"

namespace synth::songs {

/// One song of the music service's packaged library: its file name, the tags it is encoded with,
/// and how it sounds.
struct DeskSong {
    std::string file;  ///< without extension
    std::string title, artist, album;
    std::function<Sound()> render;
};

/// The short songs (20 to 30 s each) the companion server offers on a fresh machine.
std::vector<DeskSong> DeskSongs();

}  // namespace synth::songs
