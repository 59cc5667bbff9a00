/*
 * Turns an outline into convex polygons with a limited number of corners. The outline is cleaned,
 * put into counterclockwise order, cut into triangles, and the triangles are then merged greedily.
 * Until the final copy, pieces hold indices into the cleaned points instead of coordinates, so
 * shared edges are found by exact comparison. The turn tests rely on the counterclockwise order,
 * which is why the reversal comes before the ear clipping.
 */
#include "engine/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, zero when collinear. (0,0), (1,0), (1,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Relative to the outline's size, so that pixel-sized and metre-sized outlines clean up alike.
float Tolerance(const std::vector<Vector2>& points) {
    float extent = 0;
    for (Vector2 p : points) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    // The floor of 1 keeps the tolerance from shrinking below 1e-6; an extent of 1920 gives about
    // 0.0019.
    return std::max(extent, 1.0f) * 1e-6f;
}

std::vector<Vector2> Cleaned(const std::vector<Vector2>& outline) {
    std::vector<Vector2> points;
    if (outline.empty()) return points;
    const float tolerance = Tolerance(outline);
    for (Vector2 p : outline) {
        // Compares with the last point kept, not the last one read, so a slow drift of tiny steps
        // still yields a point once it adds up past the tolerance.
        if (points.empty() || (p - points.back()).Magnitude() > tolerance) points.push_back(p);
    }
    while (points.size() > 1 && (points.front() - points.back()).Magnitude() <= tolerance) points.pop_back();
    // Drop collinear corners until none is left (each removal may make its neighbour collinear).
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const Vector2 prev = points[(i + points.size() - 1) % points.size()];
            const Vector2 next = points[(i + 1) % points.size()];
            const float span = (next - prev).Magnitude();
            // Cross equals the corner's height over the line prev–next times the span, so for
            // spans above 1 this limits that height to the tolerance. A spike whose two neighbours
            // coincide gives 0 and is dropped too.
            if (std::fabs(Cross(prev, points[i], next)) <= tolerance * std::max(span, 1.0f)) {
                // The next corner slides into i and is skipped by ++i; the outer loop's further
                // pass looks at it again.
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return points;
}

bool InsideTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Needs a counterclockwise triangle. Points on its edges count as inside, so an ear that
    // touches another corner is refused.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

using Piece = std::vector<std::size_t>;  // indices into the cleaned outline, counterclockwise

std::vector<Piece> EarClip(const std::vector<Vector2>& points) {
    std::vector<std::size_t> ring(points.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    std::vector<Piece> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const Vector2 a = points[ring[(i + n - 1) % n]], b = points[ring[i]],
                          c = points[ring[(i + 1) % n]];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                const std::size_t k = ring[j];
                // Only the ear's own corners are skipped, by index; another corner at the same
                // coordinates still blocks the ear.
                if (k == ring[(i + n - 1) % n] || k == ring[i] || k == ring[(i + 1) % n]) continue;
                if (InsideTriangle(points[k], a, b, c)) empty = false;
            }
            if (empty) ear = i;
        }
        // A self-crossing outline can run out of ears: clip the most convex corner anyway.
        if (ear == n) {
            float best = -INFINITY;
            for (std::size_t i = 0; i < n; ++i) {
                const float turn =
                    Cross(points[ring[(i + n - 1) % n]], points[ring[i]], points[ring[(i + 1) % n]]);
                if (turn > best) best = turn, ear = i;
            }
        }
        const Piece triangle{ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]};
        // A forced cut may have no area or turn clockwise. Its triangle is dropped, but its corner
        // still leaves the ring, so the loop gets shorter each round.
        if (Cross(points[triangle[0]], points[triangle[1]], points[triangle[2]]) > 0)
            triangles.push_back(triangle);
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (ring.size() == 3 && Cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0)
        triangles.push_back(ring);
    return triangles;
}

bool Convex(const Piece& piece, const std::vector<Vector2>& points) {
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A straight corner gives 0 and passes, so a merged piece may keep collinear points.
        if (Cross(points[piece[i]], points[piece[(i + 1) % n]], points[piece[(i + 2) % n]]) < 0) return false;
    }
    return true;
}

// The two pieces joined along an edge they share (u → v in `a`, v → u in `b`), or empty.
Piece Joined(const Piece& a, const Piece& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::size_t u = a[i], v = a[(i + 1) % a.size()];
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            Piece joined;
            // a from v round to u, then b's corners strictly between u and v.
            for (std::size_t k = 0; k < a.size(); ++k) joined.push_back(a[(i + 1 + k) % a.size()]);
            // Starts at 2 because b[j] and b[j + 1] are v and u, which came from a. {0,1,2} and
            // {0,2,3} share the edge 2 → 0 and give {0,1,2,3}.
            for (std::size_t k = 2; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);
            return joined;
        }
    }
    return {};
}

}  // namespace

float SignedDoubleArea(const std::vector<Vector2>& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // The unit square taken counterclockwise from (0,0) adds 0 + 1 + 1 + 0 = 2, twice its
        // area.
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline,
                                               std::size_t mostVertices) {
    std::vector<Vector2> points = Cleaned(outline);
    if (points.size() < 3) return {};
    if (SignedDoubleArea(points) < 0) std::reverse(points.begin(), points.end());

    std::vector<Piece> pieces = EarClip(points);
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two shared corners count once: two triangles make 3 + 3 − 2 = 4 corners.
                if (pieces[i].size() + pieces[j].size() - 2 > mostVertices) continue;
                Piece joined = Joined(pieces[i], pieces[j]);
                if (joined.empty() || !Convex(joined, points)) continue;
                pieces[i] = std::move(joined);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                // Ends both inner loops, because the erase has shifted the list, and starts the
                // search again from the first pair.
                merged = true;
            }
        }
    }

    std::vector<std::vector<Vector2>> result;
    for (const Piece& piece : pieces) {
        std::vector<Vector2>& polygon = result.emplace_back();
        for (std::size_t index : piece) polygon.push_back(points[index]);
    }
    return result;
}

}  // namespace engine
