#pragma once

#include <string_view>

#include "Palette.h"
#include "Random.h"
#include "Svg.h"

namespace artgen {

// Backgrounds: skies, land, weather and rooms. Backgrounds are flat pastel without
// outlines, so the outlined characters and props stand in front of them.

/// The whole canvas in a vertical gradient.
void DrawSky(Canvas& canvas, std::string_view top, std::string_view bottom);
void DrawSun(Canvas& canvas, double x, double y, double radius);
/// A crescent moon with its glow.
void DrawMoon(Canvas& canvas, double x, double y, double radius);
/// Dots and four-pointed twinkles above `bottom`.
void DrawStarField(Canvas& canvas, Random& random, int count, double bottom);
void DrawTwinkle(Canvas& canvas, double x, double y, double radius, std::string_view color,
                 double opacity = 1);
void DrawCloud(Canvas& canvas, double x, double y, double scale, std::string_view color = palette::kCloud,
               double opacity = 0.95);
/// A band of rolling hills from `y` down to the bottom of the canvas.
void DrawHills(Canvas& canvas, double y, double height, std::string_view color, double phase, int bumps = 3);
/// Flat ground from `y` down, with an optional lighter top edge.
void DrawGround(Canvas& canvas, double y, std::string_view color, std::string_view edge = {});
void DrawGrassTufts(Canvas& canvas, Random& random, int count, double top, double bottom,
                    std::string_view color);

/// A room: the wall with a soft pattern, the floor from `floorY` with boards.
void DrawRoom(Canvas& canvas, std::string_view wall, std::string_view pattern, double floorY,
              std::string_view floor, std::string_view floorLine);
/// A window with frame and curtains; what is outside is drawn by `sky` colours.
void DrawWindow(Canvas& canvas, double x, double y, double width, double height, std::string_view skyTop,
                std::string_view skyBottom, std::string_view curtain);

void DrawRain(Canvas& canvas, Random& random, int count, double bottom);
void DrawSnowfall(Canvas& canvas, Random& random, int count, double bottom);
/// Small drifting shapes: petals (round) or leaves (pointed), in the given colours.
void DrawPetals(Canvas& canvas, Random& random, int count, std::string_view color, std::string_view edge);
void DrawFallingLeaves(Canvas& canvas, Random& random, int count);
void DrawLeaf(Canvas& canvas, double x, double y, double size, double degrees, std::string_view color);

/// The skyline of a small town: rounded houses and towers with lit windows.
void DrawTown(Canvas& canvas, double groundY, std::string_view color, std::string_view windowLight,
              Random& random);

/// A soft round shadow on the ground under something.
void DrawShadow(Canvas& canvas, double x, double y, double width);

}  // namespace artgen
