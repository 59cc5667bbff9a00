/*
 * Recognises meshes that are really one upright rectangle, so that they can be filled or copied
 * instead of rasterised as triangles. AxisAlignedQuad checks the geometry; PlainRectangle and
 * AsPictureRectangle add conditions on colour and uvs, and divide the commands between them by
 * whether there is a picture. A failed test gives nothing, which leaves the mesh to the triangle
 * path. Coordinates are compared exactly, so a slightly turned or skewed quad is refused.
 */
#include "engine/render/RectangleMeshes.h"

#include <algorithm>
#include <bit>

namespace engine {

// Rectangles that do not meet give crossed edges, which PixelBounds::empty reports: 0 … 10 and 20
// … 30 give left 20 and right 10.
PixelBounds Intersection(const PixelBounds& a, const PixelBounds& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

std::optional<QuadCorners> AxisAlignedQuad(const DrawCommand& command) {
    const auto& v = command.vertices;
    const auto& i = command.indices;
    if (v.size() != 4 || i.size() != 6) return std::nullopt;
    float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
    for (const Vertex& vertex : v) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    if (!(right > left && bottom > top)) return std::nullopt;  // also refuses NaN
    int corner[4] = {-1, -1, -1, -1};  // left-top, right-top, left-bottom, right-bottom
    for (int k = 0; k < 4; ++k) {
        const Vector2 p = v[k].position;
        const bool atLeft = p.x == left, atRight = p.x == right;
        const bool atTop = p.y == top, atBottom = p.y == bottom;
        if ((!atLeft && !atRight) || (!atTop && !atBottom)) return std::nullopt;
        // Right adds 1 and bottom adds 2, so the right-bottom vertex lands in slot 3. A slot
        // already taken means two vertices on one corner, and so another corner without any.
        int& slot = corner[(atRight ? 1 : 0) + (atBottom ? 2 : 0)];
        if (slot >= 0) return std::nullopt;
        slot = k;
    }
    unsigned first = 0, second = 0;  // vertex sets of the two triangles
    for (int k = 0; k < 3; ++k) {
        // Checked before the shifts and before a and b index the vertices.
        if (i[k] > 3 || i[k + 3] > 3) return std::nullopt;
        first |= 1u << i[k];
        second |= 1u << i[k + 3];
    }
    const unsigned shared = first & second;
    // Each triangle needs three different vertices, both together all four, and two in common.
    // Indices 0 1 2, 2 1 3 give the sets 0111 and 1110, which share 0110.
    if (std::popcount(first) != 3 || std::popcount(second) != 3 || (first | second) != 0xF ||
        std::popcount(shared) != 2) {
        return std::nullopt;
    }
    // The shared edge must be a diagonal, or the triangles overlap and leave a gap.
    const int a = std::countr_zero(shared), b = 31 - std::countl_zero(shared);
    // The lowest and highest shared bits are the ends of the common edge, here 1 and 2. The ends
    // of a diagonal differ in both x and y, while the ends of a side agree in one of them.
    if (v[a].position.x == v[b].position.x || v[a].position.y == v[b].position.y) return std::nullopt;
    return QuadCorners{corner[0], corner[1], corner[2], corner[3]};
}

namespace {

// True for a mesh without vertices, where vertices[0] is not touched; AxisAlignedQuad then refuses
// it by its vertex count.
bool OneColour(const DrawCommand& command) {
    return std::all_of(command.vertices.begin(), command.vertices.end(),
                       [&](const Vertex& vertex) { return vertex.color == command.vertices[0].color; });
}

PixelBounds Edges(const DrawCommand& command, const QuadCorners& corners) {
    const auto& v = command.vertices;
    return {v[corners.leftTop].position.x, v[corners.leftTop].position.y, v[corners.rightBottom].position.x,
            v[corners.rightBottom].position.y};
}

}  // namespace

std::optional<PixelBounds> PlainRectangle(const DrawCommand& command) {
    if (command.picture || !OneColour(command)) return std::nullopt;
    const std::optional<QuadCorners> corners = AxisAlignedQuad(command);
    if (!corners) return std::nullopt;
    return Edges(command, *corners);
}

std::optional<PictureRectangle> AsPictureRectangle(const DrawCommand& command) {
    if (!command.picture || !OneColour(command)) return std::nullopt;
    const std::optional<QuadCorners> corners = AxisAlignedQuad(command);
    if (!corners) return std::nullopt;
    const auto uv = [&](int corner) { return command.vertices[corner].uv; };
    const Vector2 leftTop = uv(corners->leftTop), rightTop = uv(corners->rightTop);
    const Vector2 leftBottom = uv(corners->leftBottom), rightBottom = uv(corners->rightBottom);
    // Both ends of each side must agree, and u must grow rightwards and v downwards. A u range of
    // 0.25 to 0.75 passes, while 0.75 to 0.25 is mirrored and refused, as is NaN. Values outside 0
    // … 1 pass.
    if (leftTop.x != leftBottom.x || rightTop.x != rightBottom.x || leftTop.y != rightTop.y ||
        leftBottom.y != rightBottom.y || !(rightTop.x > leftTop.x) || !(leftBottom.y > leftTop.y)) {
        return std::nullopt;
    }
    return PictureRectangle{Edges(command, *corners),
                            {leftTop.x, leftTop.y, rightBottom.x, rightBottom.y},
                            command.vertices[0].color};
}

}  // namespace engine
