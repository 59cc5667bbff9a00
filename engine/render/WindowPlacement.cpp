/*
 * Works out a new window's rectangle: the requested size, reduced by a single factor when it
 * exceeds the usable area, then centred there.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

DesktopArea PlaceWindow(int width, int height, const DesktopArea& usable) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (usable.width <= 0 || usable.height <= 0) return {usable.x, usable.y, width, height};
    // 1280 × 1024 in a usable 1024 × 768 shrinks by 0.75 to 960 × 768, set 32 in from the left.
    const double shrink = std::min(
        {1.0, static_cast<double>(usable.width) / width, static_cast<double>(usable.height) / height});
    if (shrink < 1) {
        width = std::clamp(static_cast<int>(std::floor(width * shrink)), 1, usable.width);
        height = std::clamp(static_cast<int>(std::floor(height * shrink)), 1, usable.height);
    }
    return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
}

}  // namespace engine
