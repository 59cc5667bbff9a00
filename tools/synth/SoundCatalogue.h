#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Sound.h"

namespace synth {

/// A sound the build makes, by resource path without extension ("Audio/Effict/click").
struct SoundRecipe {
    std::string path;
    std::function<Sound()> render;
};

/// Every sound the build makes. Adding one: write its recipe under sounds/, list it here and
/// in the sound list of tools/synth/CMakeLists.txt (the build stops when the two differ).
std::vector<SoundRecipe> SoundCatalogue();

}  // namespace synth
