#pragma once

#include <functional>
#include <string>
#include <vector>

namespace artgen {

/// One picture the tool makes: its resource path ("Texture2D/Loading/7"), its pixel size
/// and the SVG document.
struct Picture {
    std::string path;
    int width = 0;
    int height = 0;
    std::function<std::string()> draw;
};

/// Every picture, in a stable order.
std::vector<Picture> Catalogue();

}  // namespace artgen
