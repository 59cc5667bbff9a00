// velkie_artgen: draws every picture of the app as SVG into a resource folder.
//
//   velkie_artgen OUTPUT_ROOT        writes OUTPUT_ROOT/<resource path>.svg for every picture
//   velkie_artgen --list             prints "<resource path> <width> <height>" per picture
//   velkie_artgen --sheet FILE.svg   writes the character reference sheet

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "Catalogue.h"
#include "CharacterSheet.h"
#include "engine/io/AtomicFileWriter.h"

namespace {

namespace fs = std::filesystem;

// Replaced whole, so an interrupted build never leaves half a picture that a later
// build would take as up to date.
void WriteFile(const fs::path& target, const std::string& text) { engine::WriteFileAtomically(target, text); }

int Usage() {
    std::cerr << "usage: velkie_artgen OUTPUT_ROOT | --list | --sheet FILE.svg\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 2 && std::string_view(argv[1]) == "--list") {
            for (const artgen::Picture& picture : artgen::Catalogue()) {
                std::cout << picture.path << ' ' << picture.width << ' ' << picture.height << '\n';
            }
            return 0;
        }
        if (argc == 3 && std::string_view(argv[1]) == "--sheet") {
            WriteFile(argv[2], artgen::CharacterSheet());
            return 0;
        }
        if (argc != 2 || argv[1][0] == '-') return Usage();
        const fs::path root = argv[1];
        for (const artgen::Picture& picture : artgen::Catalogue()) {
            WriteFile(root / (picture.path + ".svg"), picture.draw());
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velkie_artgen: " << error.what() << '\n';
        return 1;
    }
}
