#pragma once

namespace engine {

/// A rectangle of the desktop in window units, y down.
struct DesktopArea {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool operator==(const DesktopArea&) const = default;
};

/// Where a window asked for at width × height opens on a display whose usable area (the
/// desktop less panels and docks) is `usable`: as asked when it fits, else shrunk to fit in the
/// asked-for aspect ratio; centred in the usable area either way. An empty usable area (the
/// display could not say) leaves the size as asked, at the area's corner.
DesktopArea PlaceWindow(int width, int height, const DesktopArea& usable);

}  // namespace engine
