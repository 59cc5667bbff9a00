#pragma once

#include <string>
#include <vector>

#include "Svg.h"

namespace artgen {

/// One interface picture: its resource path under "Texture2D/UI/", its pixel size on
/// the 1920 x 1080 reference canvas, and how to draw it.
struct InterfacePicture {
    std::string name;  ///< "Panel", "ButtonPrimary", ...
    int width = 0;
    int height = 0;
    void (*draw)(Canvas&) = nullptr;  ///< onto a canvas of that size
};

/// Every interface picture, in the order the style guide lists them.
const std::vector<InterfacePicture>& InterfacePictures();

}  // namespace artgen
