#pragma once

#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RectangleMeshes.h"

namespace engine {

/// Where on the window a command may draw: its vertices' bounds within its clip rectangle;
/// none for text, whose extent only the font knows.
std::optional<PixelBounds> MeshBounds(const DrawCommand& command);

/// Adds a rectangle to a few damaged regions: one overlapping or touching a region merges
/// with it into their bounding rectangle (again, while that meets another), and past `most`
/// regions all become one.
void AddDamage(std::vector<PixelBounds>& regions, const PixelBounds& damaged, std::size_t most = 4);

/// The commands between two lists' common beginning and common end: [first, beforeEnd) of
/// the one before, [first, afterEnd) of the one after.
struct ChangedCommands {
    std::size_t first = 0, beforeEnd = 0, afterEnd = 0;
};
ChangedCommands Changed(const DrawList& before, const DrawList& after);

/// Where a frame differs from the one before it, in whole pixels within `window`: where the
/// changed commands drew before and where they draw now (`bounds` holds every command's, none
/// meaning anywhere). Empty when nothing changed; the whole window when most of it did.
std::vector<PixelBounds> DamagedRegions(const ChangedCommands& changed,
                                        const std::vector<std::optional<PixelBounds>>& beforeBounds,
                                        const std::vector<std::optional<PixelBounds>>& afterBounds,
                                        const PixelBounds& window);

}  // namespace engine
