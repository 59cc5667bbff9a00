/*
 * Turns the song list's XML into entries, checking the whole document first so that a bad one
 * throws before any entry is made.
 */
#include "game/musicgame/SongList.h"

#include <pugixml.hpp>

#include "engine/core/Errors.h"
#include "game/story/XmlDepth.h"

namespace ScenesScripts::MusicGame {

std::vector<SongEntry> ParseSongList(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) throw engine::EngineError(std::string("歌曲列表不是有效的 XML：") + parsed.description());
    const pugi::xml_node root = document.document_element();
    if (!root) throw engine::EngineError("歌曲列表没有根元素");
    if (GalPlot::FirstElementDeeperThan(root, 8)) throw engine::EngineError("歌曲列表嵌套过深");
    std::vector<SongEntry> songs;
    for (const pugi::xml_node song : root.children()) {
        if (song.type() != pugi::node_element) continue;
        SongEntry entry;
        for (const pugi::xml_node child : song.children()) {
            if (child.type() != pugi::node_element) continue;
            // An element without text gives an empty value, not an error.
            const std::string name = child.name(), value = child.text().get();
            // The last of several wins: names A then B leave "B" here, while children keeps both
            // pairs.
            if (name == "name") entry.name = value;
            if (name == "id") entry.id = value;
            entry.children.emplace_back(name, value);
        }
        // Kept even without a name or id; those fields are then empty.
        songs.push_back(std::move(entry));
    }
    return songs;
}

}  // namespace ScenesScripts::MusicGame
