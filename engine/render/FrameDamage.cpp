/*
 * Works out which parts of the window must be redrawn when one frame's draw list replaces
 * another's. Changed narrows both lists to the range that differs, and DamagedRegions turns the
 * bounds of those commands into a few rectangles, merged by AddDamage. The bounds it takes are in
 * the form MeshBounds returns and must be indexed like the lists given to Changed. Whenever an
 * extent is unknown, the answer falls back to the whole window.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawListCompare.h"

namespace engine {
namespace {

// Past this share of the window, one whole redraw costs less than the parts.
constexpr float kWholeWindowShare = 0.6f;
// Filtering and rounding reach a pixel past a shape's edge.
constexpr float kMargin = 1;

// Shared edges count: x ranges 0 to 10 and 10 to 20 touch if their y ranges meet too.
bool Touch(const PixelBounds& a, const PixelBounds& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

PixelBounds Union(const PixelBounds& a, const PixelBounds& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

float Area(const PixelBounds& b) { return b.empty() ? 0 : (b.right - b.left) * (b.bottom - b.top); }

// Rounds outwards after adding the margin: 10.4 to 20.2 becomes 9 to 22. The result may be empty
// when the shape lies outside the window.
PixelBounds WholePixels(const PixelBounds& b, const PixelBounds& window) {
    return Intersection({std::floor(b.left - kMargin), std::floor(b.top - kMargin),
                         std::ceil(b.right + kMargin), std::ceil(b.bottom + kMargin)},
                        window);
}

}  // namespace

std::optional<PixelBounds> MeshBounds(const DrawCommand& command) {
    if (command.kind != DrawCommand::Kind::Mesh) return std::nullopt;
    // Empty bounds mean "draws nowhere", unlike none, which means "could be anywhere" and forces a
    // whole redraw.
    if (command.vertices.empty()) return PixelBounds{};
    PixelBounds bounds{command.vertices[0].position.x, command.vertices[0].position.y,
                       command.vertices[0].position.x, command.vertices[0].position.y};
    for (const Vertex& vertex : command.vertices) {
        // NaN and infinite positions: anywhere.
        if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y)) return std::nullopt;
        bounds.left = std::min(bounds.left, vertex.position.x);
        bounds.top = std::min(bounds.top, vertex.position.y);
        bounds.right = std::max(bounds.right, vertex.position.x);
        bounds.bottom = std::max(bounds.bottom, vertex.position.y);
    }
    if (command.clip) {
        const PixelRect& clip = *command.clip;
        bounds = Intersection(bounds, {clip.x, clip.y, clip.x + clip.width, clip.y + clip.height});
        if (bounds.empty()) return PixelBounds{};
    }
    return bounds;
}

void AddDamage(std::vector<PixelBounds>& regions, const PixelBounds& damaged, std::size_t most) {
    if (damaged.empty()) return;
    PixelBounds merged = damaged;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = regions.begin(); it != regions.end(); ++it) {
            if (Touch(*it, merged)) {
                merged = Union(*it, merged);
                regions.erase(it);
                grew = true;
                // The erase invalidates the iterator, and the grown rectangle may now reach
                // regions already passed, so the scan restarts. Each restart removes one region,
                // so the loop ends.
                break;
            }
        }
    }
    regions.push_back(merged);
    if (regions.size() > most) {
        PixelBounds all = regions.front();
        for (const PixelBounds& region : regions) all = Union(all, region);
        regions.assign(1, all);
    }
}

ChangedCommands Changed(const DrawList& before, const DrawList& after) {
    const auto& old = before.commands();
    const auto& now = after.commands();
    ChangedCommands changed{0, old.size(), now.size()};
    while (changed.first < old.size() && changed.first < now.size() &&
           SameCommand(old[changed.first], now[changed.first])) {
        ++changed.first;
    }
    // Stopping at `first` keeps a command from being matched twice. Going from A, B to A, B, B
    // leaves [2, 2) before and [2, 3) after: one added command.
    while (changed.beforeEnd > changed.first && changed.afterEnd > changed.first &&
           SameCommand(old[changed.beforeEnd - 1], now[changed.afterEnd - 1])) {
        --changed.beforeEnd;
        --changed.afterEnd;
    }
    return changed;
}

std::vector<PixelBounds> DamagedRegions(const ChangedCommands& changed,
                                        const std::vector<std::optional<PixelBounds>>& beforeBounds,
                                        const std::vector<std::optional<PixelBounds>>& afterBounds,
                                        const PixelBounds& window) {
    std::vector<PixelBounds> regions;
    const auto add = [&](const std::vector<std::optional<PixelBounds>>& bounds, std::size_t from,
                         std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            // A missing entry is treated like an unknown extent.
            if (i >= bounds.size() || !bounds[i]) return false;
            if (!bounds[i]->empty()) AddDamage(regions, WholePixels(*bounds[i], window));
        }
        return true;
    };
    // The old places count too, or something that moved would leave its former image behind.
    if (!add(beforeBounds, changed.first, changed.beforeEnd) ||
        !add(afterBounds, changed.first, changed.afterEnd)) {
        return {window};
    }
    // Merged regions never overlap, so the sum counts no pixel twice. In a 1000 by 1000 window,
    // more than 600,000 damaged pixels means a whole redraw.
    float area = 0;
    for (const PixelBounds& region : regions) area += Area(region);
    if (area > kWholeWindowShare * Area(window)) return {window};
    return regions;
}

}  // namespace engine
