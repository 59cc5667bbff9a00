// Writes the tags of the music service's packaged songs after the encoder made them:
//   velkie_tag_songs <folder> <list>
// where <list> holds "<file> <title> <artist> <album>" per line, separated by tabs, and
// <folder>/<file>.mp3 gets that title, artist and album (UTF-8, whatever the encoder's locale).

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <folder> <list>\n";
        return 2;
    }
    std::ifstream list(argv[2]);
    if (!list) {
        std::cerr << "velkie_tag_songs: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string line;
    int tagged = 0;
    while (std::getline(list, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.size() != 4) {
            std::cerr << "velkie_tag_songs: a line without four fields: " << line << "\n";
            return 1;
        }
        const std::filesystem::path file = std::filesystem::path(argv[1]) / (fields[0] + ".mp3");
        TagLib::FileRef song(file.c_str());
        if (song.isNull() || !song.tag()) {
            std::cerr << "velkie_tag_songs: cannot open " << file << "\n";
            return 1;
        }
        song.tag()->setTitle(TagLib::String(fields[1], TagLib::String::UTF8));
        song.tag()->setArtist(TagLib::String(fields[2], TagLib::String::UTF8));
        song.tag()->setAlbum(TagLib::String(fields[3], TagLib::String::UTF8));
        if (!song.save()) {
            std::cerr << "velkie_tag_songs: cannot write the tags of " << file << "\n";
            return 1;
        }
        ++tagged;
    }
    return tagged > 0 ? 0 : 1;
}
