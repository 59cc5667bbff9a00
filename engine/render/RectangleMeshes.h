#pragma once

#include <optional>

#include "engine/render/DrawList.h"

namespace engine {

/// A rectangle by its edges, in window pixels (or 0 … 1 across a picture, for uvs).
struct PixelBounds {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return !(right > left && bottom > top); }
    bool operator==(const PixelBounds&) const = default;
};

PixelBounds Intersection(const PixelBounds& a, const PixelBounds& b);

/// A mesh that is one axis-aligned quad: four corners, split into two triangles along a
/// diagonal. Holds the vertex index of each corner.
struct QuadCorners {
    int leftTop, rightTop, leftBottom, rightBottom;
};
std::optional<QuadCorners> AxisAlignedQuad(const DrawCommand& command);

/// An untextured quad of one colour: such quads (backgrounds, panels) fill many times
/// faster as rectangles than as triangles in software.
std::optional<PixelBounds> PlainRectangle(const DrawCommand& command);

/// A textured quad of one colour whose corners show the corners of an upright, unmirrored
/// part of its picture: drawable as a scaled copy of that part.
struct PictureRectangle {
    PixelBounds target;
    PixelBounds uv;
    Color color;
};
std::optional<PictureRectangle> AsPictureRectangle(const DrawCommand& command);

}  // namespace engine
