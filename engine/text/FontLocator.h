#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// A font file on disk; `index` picks the face inside a collection (.ttc).
struct FontFile {
    std::filesystem::path path;
    int index = 0;
    std::string family;
};

/// The interface's font, found through fontconfig: one for simplified Chinese
/// ("zh-cn"), else any font that covers CJK ideographs, else any sans-serif font.
/// Raises NotFoundError when fontconfig knows none of them.
FontFile LocateInterfaceFont();

}  // namespace engine
