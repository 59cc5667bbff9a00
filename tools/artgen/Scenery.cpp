/*
 * Paints the settings that pictures are built on: skies and their lights, hills and ground, a
 * town, a room with its window, and falling weather, leaves and petals. The functions add shapes
 * to the caller's canvas at once and keep no state of their own, so whatever is called later
 * covers what came before, and callers have to work from back to front. Those that scatter things
 * draw their values from the caller's Random, which moves on with each value; adding a call or
 * changing a count therefore alters everything drawn later from the same generator.
 */
#include "Scenery.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Palette.h"

namespace artgen {
namespace p = palette;

// Covers the whole canvas, so it has to come before anything that should stay visible. The
// gradient is registered on the canvas, and the string that comes back is used like a colour.
void DrawSky(Canvas& canvas, std::string_view top, std::string_view bottom) {
    const std::string sky = canvas.LinearGradient({{0, top}, {1, bottom}});
    canvas.Rect(0, 0, canvas.Width(), canvas.Height(), 0, Paint::Fill(sky));
}

void DrawSun(Canvas& canvas, double x, double y, double radius) {
    const std::string glow =
        canvas.RadialGradient({{0, p::kSunGlow, 0.9}, {0.5, p::kSunHalo, 0.5}, {1, p::kSunHalo, 0}});
    canvas.Circle(x, y, radius * 2.4, Paint::Fill(glow));
    // Ten rays 36 degrees apart, from 1.3 to 1.6 times the radius, which leaves a ring of glow
    // between them and the disc.
    for (int ray = 0; ray < 10; ++ray) {
        const double angle = ray * std::numbers::pi / 5;
        const Point from{x + std::cos(angle) * radius * 1.3, y + std::sin(angle) * radius * 1.3};
        const Point to{x + std::cos(angle) * radius * 1.6, y + std::sin(angle) * radius * 1.6};
        canvas.Line(from, to, Paint::Stroke(p::kSunRay, radius * 0.16));
    }
    canvas.Circle(x, y, radius, Paint::Fill(p::kSun));
    // The highlight's centre is about 0.35 of the radius off to the upper left, and its own radius
    // is 0.55. Together that is about 0.9, so it stays inside the disc.
    canvas.Circle(x - radius * 0.25, y - radius * 0.25, radius * 0.55, Paint::Fill(p::kSunShine));
}

void DrawMoon(Canvas& canvas, double x, double y, double radius) {
    const std::string glow = canvas.RadialGradient({{0, p::kMoonGlow, 0.45}, {1, p::kMoonGlow, 0}});
    canvas.Circle(x, y, radius * 2.2, Paint::Fill(glow));
    // The lit part: the outer circle less an offset circle, traced as two arcs.
    const double r = radius;
    PathData crescent;
    // Both ends lie on the outer circle, since 0.2 squared plus 0.98 squared is very nearly 1. The
    // large-arc flag takes the line the long way, round the left side.
    crescent.M(x + r * 0.2, y - r * 0.98).A(r, r, 0, true, false, x + r * 0.2, y + r * 0.98);
    crescent.A(r * 0.8, r * 0.8, 0, true, true, x + r * 0.2, y - r * 0.98).Z();
    canvas.Path(crescent, Paint::Fill(p::kMoon));
    canvas.Circle(x - r * 0.45, y + r * 0.2, r * 0.1, Paint::Fill(p::kMoonCrater));
    canvas.Circle(x - r * 0.3, y - r * 0.45, r * 0.07, Paint::Fill(p::kMoonCrater));
}

void DrawTwinkle(Canvas& canvas, double x, double y, double radius, std::string_view color, double opacity) {
    // Sets how slim the star is: the sides are pulled towards control points this far from the
    // centre on both axes. At radius 10 that is 2.8, and each side passes 3.9 across and 3.9 down
    // from the centre; a smaller factor gives thinner points.
    const double w = radius * 0.28;
    PathData d;
    d.M(x, y - radius).Q(x + w, y - w, x + radius, y).Q(x + w, y + w, x, y + radius);
    d.Q(x - w, y + w, x - radius, y).Q(x - w, y - w, x, y - radius).Z();
    canvas.Path(d, Paint::Fill(color, opacity));
}

void DrawStarField(Canvas& canvas, Random& random, int count, double bottom) {
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, canvas.Width());
        const double y = random.Range(0, bottom);
        const double kind = random.Next();
        // Stars are at full strength at the top and fade to half at the bottom: with bottom = 400,
        // a star at y = 100 gets 0.875. bottom is a divisor here, so it must be above zero.
        const double fade = 0.5 + 0.5 * (1 - y / bottom);
        // Roughly 18 stars in 100 become four-pointed twinkles and the rest are dots.
        if (kind < 0.18) {
            DrawTwinkle(canvas, x, y, random.Range(6, 12), p::kStarlight, fade);
        } else {
            canvas.Circle(x, y, random.Range(1.2, 2.8), Paint::Fill(p::kWhite, fade * random.Range(0.5, 1)));
        }
    }
}

void DrawCloud(Canvas& canvas, double x, double y, double scale, std::string_view color, double opacity) {
    // The opacity belongs to the group and not to each shape. Applied shape by shape, a
    // see-through cloud would show denser patches where its circles overlap.
    Group group(canvas, Place(x, y, scale), opacity);
    const Paint fill = Paint::Fill(color);
    // The slab gives the cloud its flat base at y = 26. The two outer circles end at the same
    // height, and the middle one stops above it.
    canvas.Rect(-60, -4, 120, 30, 15, fill);
    canvas.Circle(-30, 0, 26, fill);
    canvas.Circle(6, -14, 34, fill);
    canvas.Circle(40, 2, 24, fill);
}

void DrawHills(Canvas& canvas, double y, double height, std::string_view color, double phase, int bumps) {
    const double width = canvas.Width();
    PathData d;
    // The starting height is the formula for end below with i = -1, so the outline begins as if
    // another bump had just finished. The path runs 10 pixels past the canvas on both sides and
    // below.
    d.M(-10, canvas.Height() + 10).L(-10, y + height * 0.5 * std::sin(phase));
    const double step = (width + 20) / bumps;
    for (int i = 0; i < bumps; ++i) {
        const double x0 = -10 + i * step;
        // Both control points of a bump use this height, between y - height and y. The curve goes
        // only about three quarters of the way to it, so hills look lower than height suggests.
        // The factors 1.7 and 1.3 keep neighbouring bumps from matching.
        const double peak = y - height * (0.5 + 0.5 * std::sin(phase + i * 1.7));
        const double end = y + height * 0.5 * std::sin(phase + (i + 1) * 1.3);
        d.C(x0 + step * 0.3, peak, x0 + step * 0.7, peak, x0 + step, end);
    }
    d.L(width + 10, canvas.Height() + 10).Z();
    canvas.Path(d, Paint::Fill(color));
}

void DrawGround(Canvas& canvas, double y, std::string_view color, std::string_view edge) {
    canvas.Rect(-10, y, canvas.Width() + 20, canvas.Height() - y + 10, 0, Paint::Fill(color));
    // An empty edge means plain ground with no line along its top.
    if (!edge.empty()) canvas.Rect(-10, y, canvas.Width() + 20, 8, 0, Paint::Fill(edge));
}

void DrawGrassTufts(Canvas& canvas, Random& random, int count, double top, double bottom,
                    std::string_view color) {
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, canvas.Width());
        const double y = random.Range(top, bottom);
        const double s = random.Range(0.7, 1.3);
        PathData d;
        // One outline makes two blades: up to a tip on the left, down to a notch 4 units above the
        // foot, up to a taller tip on the right and back down. y is the foot, and s scales every
        // offset.
        d.M(x - 8 * s, y)
            .Q(x - 6 * s, y - 8 * s, x - 9 * s, y - 14 * s)
            .Q(x - 2 * s, y - 8 * s, x, y - 4 * s);
        d.Q(x + 2 * s, y - 10 * s, x + 8 * s, y - 16 * s).Q(x + 6 * s, y - 6 * s, x + 8 * s, y).Z();
        canvas.Path(d, Paint::Fill(color));
    }
}

void DrawRoom(Canvas& canvas, std::string_view wall, std::string_view pattern, double floorY,
              std::string_view floor, std::string_view floorLine) {
    const double width = canvas.Width();
    canvas.Rect(0, 0, width, floorY, 0, Paint::Fill(wall));
    // Wallpaper: a quiet grid of small dots and stars.
    for (double y = 40; y < floorY - 30; y += 80) {
        // Every other row is shifted by half the spacing, so the marks are staggered: y = 40 has
        // no offset, y = 120 has 40.
        const double offset = static_cast<int>(y / 80) % 2 == 0 ? 0 : 40;
        for (double x = 30 + offset; x < width; x += 80) {
            // Neighbours in a row are 80 apart, which moves this count on by 2, so every third
            // mark is a star. In the row at y = 40, x = 30 gives 1, x = 110 gives 3 and so a star,
            // and x = 190 gives 5.
            if (static_cast<int>((x + y) / 40) % 3 == 0) {
                DrawTwinkle(canvas, x, y, 7, pattern, 0.8);
            } else {
                canvas.Circle(x, y, 3, Paint::Fill(pattern, 0.8));
            }
        }
    }
    canvas.Rect(0, floorY - 14, width, 14, 0, Paint::Fill(p::kCream));
    canvas.Rect(0, floorY, width, canvas.Height() - floorY, 0, Paint::Fill(floor));
    // The gaps widen towards the viewer to suggest depth: the lines fall about 34, 80 and 142
    // below floorY. The step is worked out from the current y, so each gap depends on the line
    // before.
    for (double y = floorY + 34; y < canvas.Height(); y += 34 + (y - floorY) * 0.35) {
        canvas.Line({0, y}, {width, y}, Paint::Stroke(floorLine, 2.5));
    }
}

void DrawWindow(Canvas& canvas, double x, double y, double width, double height, std::string_view skyTop,
                std::string_view skyBottom, std::string_view curtain) {
    const std::string sky = canvas.LinearGradient({{0, skyTop}, {1, skyBottom}});
    // The pane and its frame are one rectangle, sky as fill and wood as outline. The bars follow,
    // since the fill would cover them.
    canvas.Rect(x, y, width, height, 14, Paint::Outlined(sky, p::kWoodShade, 10));
    canvas.Line({x + width / 2, y}, {x + width / 2, y + height}, Paint::Stroke(p::kWoodShade, 8));
    canvas.Line({x, y + height / 2}, {x + width, y + height / 2}, Paint::Stroke(p::kWoodShade, 8));
    canvas.Line({x + 18, y + height * 0.3}, {x + width * 0.32, y + 16}, Paint::Stroke(p::kWhite, 6, 0.55));
    canvas.Rect(x - 16, y + height, width + 32, 14, 7, Paint::Fill(p::kWoodPale));
    // Curtains tied back at the sides.
    for (double side : {-1.0, 1.0}) {
        // One set of formulas draws both curtains, with inward turning the offsets towards the
        // middle of the window. For x = 100 and width = 200 the left curtain goes from 70 to 132
        // at the rod, the right one from 330 to 268.
        const double edge = side < 0 ? x - 30 : x + width + 30;
        const double inner = side < 0 ? x + width * 0.16 : x + width * 0.84;
        const double inward = -side;
        // Full at the rod, gathered at the tie, flaring out again below it.
        PathData d;
        d.M(edge, y - 24).L(inner, y - 24);
        d.Q(inner + inward * 30, y + height * 0.45, edge + inward * 16, y + height * 0.62);
        d.Q(edge + inward * 44, y + height * 0.85, edge + inward * 38, y + height + 26)
            .L(edge, y + height + 26)
            .Z();
        canvas.Path(d, Paint::Fill(curtain));
        // The tie is at 0.62 of the height, where the two curves of the curtain's inner side meet.
        // Move both together.
        canvas.Ellipse(edge + inward * 18, y + height * 0.62, 14, 7, Paint::Fill(p::kCream));
    }
    // The rod comes last to cover the curtains' straight tops, and sticks out 10 pixels past them
    // at each end.
    canvas.Rect(x - 40, y - 34, width + 80, 14, 7, Paint::Fill(p::kWoodShade));
}

void DrawRain(Canvas& canvas, Random& random, int count, double bottom) {
    for (int i = 0; i < count; ++i) {
        // Streaks may begin left of the canvas and above it, so that some come in across those
        // edges. They lean right by 0.3 of their length.
        const double x = random.Range(-40, canvas.Width());
        const double y = random.Range(-20, bottom);
        const double length = random.Range(14, 26);
        canvas.Line({x, y}, {x + length * 0.3, y + length},
                    Paint::Stroke(p::kWhite, 3, random.Range(0.45, 0.85)));
    }
}

void DrawSnowfall(Canvas& canvas, Random& random, int count, double bottom) {
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, canvas.Width());
        const double y = random.Range(0, bottom);
        const double r = random.Range(2.5, 6.5);
        canvas.Circle(x, y, r, Paint::Fill(p::kWhite, random.Range(0.7, 1)));
    }
}

void DrawPetals(Canvas& canvas, Random& random, int count, std::string_view color, std::string_view edge) {
    for (int i = 0; i < count; ++i) {
        const double x = random.Range(0, canvas.Width());
        const double y = random.Range(0, canvas.Height());
        const double size = random.Range(6, 11);
        // A new group for each petal, closed at the end of the pass, so turns and positions do not
        // add up from one petal to the next.
        Group group(canvas, Place(x, y, 1, random.Range(0, 360)));
        PathData d;
        d.M(0, -size).Q(size * 0.9, -size * 0.4, 0, size).Q(-size * 0.9, -size * 0.4, 0, -size).Z();
        canvas.Path(d, Paint::Outlined(color, edge, 1.2));
    }
}

void DrawLeaf(Canvas& canvas, double x, double y, double size, double degrees, std::string_view color) {
    // The leaf is drawn at size 10 and scaled from there, line widths included. Its blade is 24
    // units long, so size 10 gives a 24-pixel leaf and not a 10-pixel one.
    Group group(canvas, Place(x, y, size / 10, degrees));
    PathData d;
    d.M(0, -12).C(8, -8, 9, 4, 0, 12).C(-9, 4, -8, -8, 0, -12).Z();
    canvas.Path(d, Paint::Outlined(color, p::kInkSoft, 1.6));
    canvas.Line({0, -9}, {0, 14}, Paint::Stroke(p::kInkSoft, 1.4));
}

void DrawFallingLeaves(Canvas& canvas, Random& random, int count) {
    // Colours are taken in turn and not at random, so the three stay balanced. The remainder in
    // the loop must match the number of entries.
    const std::string_view colors[] = {p::kAutumnOrange, p::kAutumnRed, p::kAutumnYellow};
    for (int i = 0; i < count; ++i) {
        DrawLeaf(canvas, random.Range(0, canvas.Width()), random.Range(0, canvas.Height() * 0.85),
                 random.Range(10, 16), random.Range(0, 360), colors[i % 3]);
    }
}

void DrawTown(Canvas& canvas, double groundY, std::string_view color, std::string_view windowLight,
              Random& random) {
    // Starts off the canvas, so the row seems to come in from the left and not to begin at the
    // edge.
    double x = -20;
    while (x < canvas.Width()) {
        const double width = random.Range(60, 120);
        const double height = random.Range(70, 190);
        const double top = groundY - height;
        if (random.Next() < 0.5) {
            // A house with a rounded roof.
            canvas.Path(PathData()
                            .M(x, groundY)
                            .L(x, top + 30)
                            .Q(x + width / 2, top - 20, x + width, top + 30)
                            .L(x + width, groundY)
                            .Z(),
                        Paint::Fill(color));
        } else {
            // Goes 10 below groundY to sink the rounded lower corners, so the ground should be
            // painted after the town.
            canvas.Rect(x, top, width, height + 10, 14, Paint::Fill(color));
        }
        for (double wy = top + 40; wy < groundY - 24; wy += 34) {
            for (double wx = x + 14; wx < x + width - 20; wx += 28) {
                // Each window place uses up one random value whether it is lit or not, so a
                // building's size affects all the buildings after it.
                if (random.Next() < 0.45) canvas.Rect(wx, wy, 14, 16, 4, Paint::Fill(windowLight, 0.9));
            }
        }
        // Neighbours overlap by up to 8 or stand up to 10 apart. As a building is at least 60
        // wide, x always moves on by 52 or more and the loop ends.
        x += width + random.Range(-8, 10);
    }
}

void DrawShadow(Canvas& canvas, double x, double y, double width) {
    // A flat ellipse, for width 100 reaching 50 to each side and 9 up and down. It is see-through
    // ink, so it belongs after the ground and before the thing that casts it.
    canvas.Ellipse(x, y, width / 2, width * 0.09, Paint::Fill(p::kInk, 0.14));
}

}  // namespace artgen
