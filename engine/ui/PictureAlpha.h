#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

/// The opacity of every pixel of a decoded picture, for hit tests.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;  ///< row by row from the top

    /// Opacity 0 … 1 at a pixel (y down); 0 outside the picture.
    float At(int x, int y) const;
};

/// Decodes the picture's pixels (PNG, SVG) and keeps their opacity. Raises EngineError
/// when the picture cannot be decoded.
std::shared_ptr<const AlphaMask> DecodeAlphaMask(const PictureData& picture);

}  // namespace engine
