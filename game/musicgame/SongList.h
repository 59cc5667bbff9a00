#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ScenesScripts::MusicGame {

/// One song of the song list: its child elements in order (name, value), and the two the list uses.
struct SongEntry {
    std::vector<std::pair<std::string, std::string>> children;
    std::string name;  ///< the child "name": the title shown
    std::string id;    ///< the child "id": the song id
};

/// Reads the song list: a root element whose child elements are the songs in display order; of each
/// song's children "name" and "id" are used, the rest kept only for the log. Element names of the
/// root and the songs do not matter. Raises engine::EngineError for text that is not XML, nests
/// deeper than any song list would, or has no root element.
std::vector<SongEntry> ParseSongList(std::string_view xml);

}  // namespace ScenesScripts::MusicGame
