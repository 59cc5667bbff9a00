#include "engine/render/MeshClipping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// SDL computes `texel * 4 * cross` (cross: twice the triangle's area in pixels, from
// positions truncated to whole pixels) in a 32-bit int.
constexpr double kLargestProduct = 2147483647.0;

// What truncating each corner to whole pixels may add to the cross product, at most.
double TruncationSlack(double longestEdge) { return 8 * longestEdge + 8; }

bool SafeForRasteriser(double cross, double longestEdge, int textureSize) {
    return 4 * (std::abs(cross) + TruncationSlack(longestEdge)) * textureSize < kLargestProduct;
}

struct AxisCopy {
    int source = 0, sourceLength = 0, target = 0, targetLength = 0;
};

// One axis of VisiblePictureCopy: `target` on screen shows texels `u0 * size` to `u1 * size`.
std::optional<AxisCopy> CopyAlong(double target0, double target1, double u0, double u1, int size,
                                  double visible0, double visible1, double window0, double window1) {
    double texel0 = u0 * size, texel1 = u1 * size;
    const double scale = (target1 - target0) / (texel1 - texel0);  // pixels per texel
    if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
    if (texel0 < 0) {  // uvs before the picture: only the picture itself shows
        target0 += -texel0 * scale;
        texel0 = 0;
    }
    if (texel1 > size) {
        target1 -= (texel1 - size) * scale;
        texel1 = size;
    }
    const double shown0 = std::max(target0, visible0), shown1 = std::min(target1, visible1);
    // A pixel is drawn when its centre is covered.
    if (!(std::round(shown1) > std::round(shown0))) return std::nullopt;
    // Whole texels covering what shows, then the exact pixels those texels span.
    constexpr double kSlack = 1e-3;  // rounding noise must not add a texel
    const double first =
        std::clamp(std::floor(texel0 + (shown0 - target0) / scale + kSlack), 0.0, double(size));
    const double last =
        std::clamp(std::ceil(texel0 + (shown1 - target0) / scale - kSlack), 0.0, double(size));
    if (!(last > first)) return std::nullopt;
    const double pixel0 = std::max(std::round(target0 + (first - texel0) * scale), window0);
    const double pixel1 = std::min(std::round(target0 + (last - texel0) * scale), window1);
    if (!(pixel1 > pixel0)) return std::nullopt;
    return AxisCopy{static_cast<int>(first), static_cast<int>(last - first), static_cast<int>(pixel0),
                    static_cast<int>(pixel1 - pixel0)};
}

// A vertex in double precision while it is cut.
struct Point {
    double x, y, u, v, r, g, b, a;
};

Point ToPoint(const Vertex& vertex) {
    return {vertex.position.x, vertex.position.y, vertex.uv.x,    vertex.uv.y,
            vertex.color.r,    vertex.color.g,    vertex.color.b, vertex.color.a};
}

// Cuts land a hair beyond their line now and then; clamping keeps SDL's input in bounds.
Vertex ToVertex(const Point& p, const PixelBounds& visible) {
    const auto channel = [](double c) { return static_cast<float>(std::clamp(c, 0.0, 1.0)); };
    return {{static_cast<float>(std::clamp<double>(p.x, visible.left, visible.right)),
             static_cast<float>(std::clamp<double>(p.y, visible.top, visible.bottom))},
            {channel(p.r), channel(p.g), channel(p.b), channel(p.a)},
            {channel(p.u), channel(p.v)}};
}

// Keeps the side of `coordinate` (x, y, u or v) that is at least (or, for `below`, at
// most) `value`.
struct Plane {
    double Point::*coordinate;
    double value;
    bool below;
    double Inside(const Point& p) const { return below ? value - p.*coordinate : p.*coordinate - value; }
};

// The same edge is cut in the same order from either triangle beside it, so both get the
// very same point.
bool Before(const Point& a, const Point& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.u != b.u) return a.u < b.u;
    return a.v < b.v;
}

Point Cut(Point a, Point b, const Plane& plane) {
    if (Before(b, a)) std::swap(a, b);
    const double da = plane.Inside(a), db = plane.Inside(b);
    const double t = da / (da - db);
    const auto lerp = [t](double p, double q) { return p + (q - p) * t; };
    Point cut{lerp(a.x, b.x), lerp(a.y, b.y), lerp(a.u, b.u), lerp(a.v, b.v),
              lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
    cut.*plane.coordinate = plane.value;
    return cut;
}

// A convex polygon: a triangle cut by at most eight planes keeps at most eleven corners.
class Polygon {
public:
    void Add(const Point& p) { m_points[m_size++] = p; }
    int size() const { return m_size; }
    const Point& operator[](int i) const { return m_points[i]; }

    void Clip(const Plane& plane) {
        Polygon kept;
        for (int i = 0; i < m_size; ++i) {
            const Point& a = m_points[i];
            const Point& b = m_points[(i + 1) % m_size];
            const bool aIn = plane.Inside(a) >= 0, bIn = plane.Inside(b) >= 0;
            if (aIn) kept.Add(a);
            if (aIn != bIn) kept.Add(Cut(a, b, plane));
        }
        *this = kept;
    }

private:
    std::array<Point, 16> m_points;
    int m_size = 0;
};

double Cross(const Vertex& a, const Vertex& b, const Vertex& c) {
    return (double(b.position.x) - a.position.x) * (double(c.position.y) - a.position.y) -
           (double(b.position.y) - a.position.y) * (double(c.position.x) - a.position.x);
}

double LongestEdge(const Vertex& a, const Vertex& b, const Vertex& c) {
    const auto length = [](const Vertex& p, const Vertex& q) {
        return std::hypot(double(p.position.x) - q.position.x, double(p.position.y) - q.position.y);
    };
    return std::max({length(a, b), length(b, c), length(c, a)});
}

template <typename Visit>
void ForEachTriangle(const DrawCommand& command, Visit visit) {
    const auto& v = command.vertices;
    const auto& i = command.indices;
    if (i.empty()) {
        for (std::size_t k = 0; k + 2 < v.size(); k += 3) visit(v[k], v[k + 1], v[k + 2]);
    } else {
        for (std::size_t k = 0; k + 2 < i.size(); k += 3) visit(v[i[k]], v[i[k + 1]], v[i[k + 2]]);
    }
}

}  // namespace

std::optional<PictureCopy> VisiblePictureCopy(const PictureRectangle& rectangle, int textureWidth,
                                              int textureHeight, const PixelBounds& visible,
                                              const PixelBounds& window) {
    if (textureWidth <= 0 || textureHeight <= 0) return std::nullopt;
    const PixelBounds& t = rectangle.target;
    const PixelBounds& uv = rectangle.uv;
    const std::optional<AxisCopy> x = CopyAlong(t.left, t.right, uv.left, uv.right, textureWidth,
                                                visible.left, visible.right, window.left, window.right);
    if (!x) return std::nullopt;
    const std::optional<AxisCopy> y = CopyAlong(t.top, t.bottom, uv.top, uv.bottom, textureHeight,
                                                visible.top, visible.bottom, window.top, window.bottom);
    if (!y) return std::nullopt;
    return PictureCopy{x->source, y->source, x->sourceLength, y->sourceLength,
                       x->target, y->target, x->targetLength, y->targetLength};
}

int SafeTileSize(int textureSize) {
    // A triangle within a square of side s has a cross product of at most s², and its
    // longest edge is at most 1.5 s: (s + 6)² covers s² plus the truncation slack.
    const double limit = kLargestProduct / 4 / std::max(textureSize, 1);
    return std::clamp(static_cast<int>(std::sqrt(limit)) - 6, 8, 4096);
}

bool FitsAsItIs(const DrawCommand& command, const PixelBounds& visible, int textureSize) {
    for (const Vertex& vertex : command.vertices) {
        const Vector2 p = vertex.position;
        if (p.x < visible.left || p.x > visible.right || p.y < visible.top || p.y > visible.bottom)
            return false;
        if (textureSize > 0 && (vertex.uv.x < 0 || vertex.uv.x > 1 || vertex.uv.y < 0 || vertex.uv.y > 1)) {
            return false;
        }
    }
    if (textureSize <= 0) return true;
    bool fits = true;
    ForEachTriangle(command, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        fits = fits && SafeForRasteriser(Cross(a, b, c), LongestEdge(a, b, c), textureSize);
    });
    return fits;
}

void ClipTriangles(const DrawCommand& command, const PixelBounds& visible, int textureSize,
                   std::vector<Vertex>& out) {
    if (visible.empty()) return;
    const bool textured = textureSize > 0;
    // Textured pieces are cut along one grid for the whole mesh, so that a cut through an
    // edge lands on the same point for the triangles on both sides.
    const double tile = textured ? SafeTileSize(textureSize) : 0;
    ForEachTriangle(command, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        const double left =
            std::max<double>({std::min({a.position.x, b.position.x, c.position.x}), visible.left});
        const double right =
            std::min<double>({std::max({a.position.x, b.position.x, c.position.x}), visible.right});
        const double top =
            std::max<double>({std::min({a.position.y, b.position.y, c.position.y}), visible.top});
        const double bottom =
            std::min<double>({std::max({a.position.y, b.position.y, c.position.y}), visible.bottom});
        if (!(right > left && bottom > top)) return;
        const auto firstColumn = textured ? std::floor(left / tile) : 0.0;
        const auto lastColumn = textured ? std::floor(right / tile) : 0.0;
        const auto firstRow = textured ? std::floor(top / tile) : 0.0;
        const auto lastRow = textured ? std::floor(bottom / tile) : 0.0;
        for (double row = firstRow; row <= lastRow; ++row) {
            for (double column = firstColumn; column <= lastColumn; ++column) {
                PixelBounds cell = visible;
                if (textured) {
                    cell = Intersection(
                        visible,
                        {static_cast<float>(column * tile), static_cast<float>(row * tile),
                         static_cast<float>((column + 1) * tile), static_cast<float>((row + 1) * tile)});
                    if (cell.empty()) continue;
                }
                Polygon piece;
                piece.Add(ToPoint(a));
                piece.Add(ToPoint(b));
                piece.Add(ToPoint(c));
                piece.Clip({&Point::x, cell.left, false});
                piece.Clip({&Point::x, cell.right, true});
                piece.Clip({&Point::y, cell.top, false});
                piece.Clip({&Point::y, cell.bottom, true});
                if (textured) {
                    piece.Clip({&Point::u, 0, false});
                    piece.Clip({&Point::u, 1, true});
                    piece.Clip({&Point::v, 0, false});
                    piece.Clip({&Point::v, 1, true});
                }
                if (piece.size() < 3) continue;
                const Vertex first = ToVertex(piece[0], cell);
                for (int k = 1; k + 1 < piece.size(); ++k) {
                    const Vertex second = ToVertex(piece[k], cell), third = ToVertex(piece[k + 1], cell);
                    if (Cross(first, second, third) == 0) continue;
                    out.insert(out.end(), {first, second, third});
                }
            }
        }
    });
}

void CompensateTexelRounding(std::vector<Vertex>& triangles, int textureWidth, int textureHeight) {
    // As SDL computes it: the uv times the size in float, truncated.
    const auto texel = [](float uv, int size) { return static_cast<int>(uv * static_cast<float>(size)); };
    const auto compensate = [&](Vertex* corner, float Vector2::*uv, int size) {
        int low = texel(corner[0].uv.*uv, size), high = low;
        for (int k = 1; k < 3; ++k) {
            low = std::min(low, texel(corner[k].uv.*uv, size));
            high = std::max(high, texel(corner[k].uv.*uv, size));
        }
        if (high == low || high >= size) return;  // SDL moves nothing, or must (the picture's edge)
        // Half a texel in, so that the truncation lands on the next texel for sure.
        const float next =
            high + 1 >= size ? 1.0f : (static_cast<float>(high) + 1.5f) / static_cast<float>(size);
        for (int k = 0; k < 3; ++k) {
            if (texel(corner[k].uv.*uv, size) == high) corner[k].uv.*uv = next;
        }
    };
    for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
        compensate(&triangles[k], &Vector2::x, textureWidth);
        compensate(&triangles[k], &Vector2::y, textureHeight);
    }
}

std::optional<std::string> MeshFault(const DrawCommand& command) {
    for (const Vertex& vertex : command.vertices) {
        if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y) ||
            !std::isfinite(vertex.uv.x) || !std::isfinite(vertex.uv.y)) {
            return "a position or uv is not a finite number";
        }
    }
    const std::size_t corners = command.indices.empty() ? command.vertices.size() : command.indices.size();
    if (corners % 3 != 0) return "its corners do not make whole triangles";
    for (const std::uint32_t index : command.indices) {
        if (index >= command.vertices.size()) return "an index lies past its vertices";
    }
    return std::nullopt;
}

}  // namespace engine
