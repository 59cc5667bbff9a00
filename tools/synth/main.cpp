// Writes the sounds of SoundCatalogue() as WAV files:
//   velkie_synth_sounds <output folder> <resource path>...
// The paths are the sound list of the build; a path the catalogue does not know, or a
// catalogue sound missing from the list, stops the build so the two never drift apart.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "tools/synth/SoundCatalogue.h"
#include "tools/synth/WavFile.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <output folder> <resource path>...\n";
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        const std::set<std::string> listed(argv + 2, argv + argc);
        const std::vector<synth::SoundRecipe> catalogue = synth::SoundCatalogue();
        bool consistent = true;
        for (const std::string& path : listed) {
            const bool known =
                std::any_of(catalogue.begin(), catalogue.end(),
                            [&](const synth::SoundRecipe& recipe) { return recipe.path == path; });
            if (!known) {
                std::cerr << "velkie_synth_sounds: no recipe makes '" << path << "'\n";
                consistent = false;
            }
        }
        for (const synth::SoundRecipe& recipe : catalogue) {
            if (!listed.contains(recipe.path)) {
                std::cerr
                    << "velkie_synth_sounds: '" << recipe.path
                    << "' has a recipe but is missing from the sound list in tools/synth/CMakeLists.txt\n";
                consistent = false;
            }
        }
        if (!consistent) return 1;
        for (const synth::SoundRecipe& recipe : catalogue) {
            synth::WriteFileAtomically(root / (recipe.path + ".wav"), synth::EncodeWav(recipe.render()));
        }
    } catch (const std::exception& error) {
        std::cerr << "velkie_synth_sounds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
