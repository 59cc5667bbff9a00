#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Resources.h"

namespace engine {

/// 8-bit RGBA pixels, rows top to bottom, no padding.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };
    /// Raises EngineError outside the image.
    Pixel At(int x, int y) const;
};

/// The picture's pixels at its own size (SVG rasterised at its width and height).
/// Raises EngineError naming the format when the bytes do not decode.
PixelImage DecodePicture(const PictureData& picture);

/// The image as a PNG file's bytes.
std::string EncodePng(const PixelImage& image);

/// Writes the image as PNG, replacing the file atomically.
void SavePng(const PixelImage& image, const std::filesystem::path& path);

/// Reads a PNG file; raises NotFoundError or EngineError naming the path.
PixelImage LoadPng(const std::filesystem::path& path);

}  // namespace engine
