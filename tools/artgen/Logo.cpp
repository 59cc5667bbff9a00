/*
 * Draws two standalone marks, each on its own canvas and returned as a string: the wide logo, with
 * a round badge and the name beside it, and the square studio mark. The name is built once as a
 * path in letter units, which a group then scales and places, and the same path is stroked several
 * times for the bubble look. The spot for the star over the i comes back from the path builder
 * through two references.
 */
#include "Logo.h"

#include "Character.h"
#include "Palette.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

namespace {

// The name in round strokes, in letter units: cap height 100, baseline at y 100. The
// rasteriser draws no <text>, so the letters are paths. The dot of the i is her star.
PathData NameStrokes(double& starX, double& starY) {
    // x is the left edge of the current letter, and the step after it is that letter's width plus
    // a gap: the V is 56 wide and steps 82.
    PathData d;
    double x = 0;
    d.M(x, 0).L(x + 28, 100).L(x + 56, 0);  // V
    x += 82;
    d.M(x, 70).H(x + 52).A(26, 26, 0, true, false, x + 46, 88);  // e: bar, then round to the tail
    x += 76;
    d.M(x, 0).V(84).Q(x, 100, x + 14, 100);  // l
    x += 44;
    d.M(x, 0).V(100).M(x + 42, 46).L(x + 6, 76).M(x + 18, 67).L(x + 44, 100);  // k
    x += 72;
    d.M(x, 50).V(100);  // i
    starX = x;
    starY = 14;
    x += 30;
    d.M(x, 70).H(x + 52).A(26, 26, 0, true, false, x + 46, 88);  // e
    return d;
}

void DrawName(Canvas& canvas, double x, double baseline, double unit) {
    double starX = 0, starY = 0;
    const PathData strokes = NameStrokes(starX, starY);
    Group name(canvas, Place(x, baseline - 100 * unit, unit));
    // Widest stroke first: each narrower one leaves a rim of the last showing, 5 units of ink and
    // 4 of white on either side.
    canvas.Path(strokes, Paint::Stroke(p::kInk, 40));
    canvas.Path(strokes, Paint::Stroke(p::kWhite, 30));
    const std::string fill =
        canvas.LinearGradient({{0, p::kHairLilacShine}, {0.45, p::kLilac}, {1, p::kLilacDeep}});
    canvas.Path(strokes, Paint::Stroke(fill, 22));
    DrawStar(canvas, starX, starY, 19, p::kStarGold, p::kStarGoldEdge, -12);
}

}  // namespace

std::string Logo() {
    Canvas canvas(kLogoWidth, kLogoHeight);
    // The badge.
    const std::string badge = canvas.LinearGradient({{0, p::kLilacPale}, {1, p::kLilac}});
    // The outlined circle's stroke reaches radius 212, so this disc shows as a 6 px ink ring
    // around it.
    canvas.Circle(250, 250, 218, Paint::Fill(p::kInk));
    canvas.Circle(250, 250, 206, Paint::Outlined(badge, p::kWhite, 12));
    DrawTwinkle(canvas, 120, 150, 16, p::kWhite, 0.9);
    DrawTwinkle(canvas, 392, 140, 11, p::kWhite, 0.9);
    DrawTwinkle(canvas, 400, 330, 14, p::kWhite, 0.9);
    canvas.Circle(104, 330, 5, Paint::Fill(p::kWhite, 0.8));
    {
        Group head(canvas, Place(250, 262, 2.25));
        DrawHead(canvas, Velkie(), Expression::Happy, {}, 80);
    }
    DrawName(canvas, 530, 340, 1.62);
    DrawTwinkle(canvas, 1150, 110, 20, p::kStarGold);
    DrawTwinkle(canvas, 1110, 410, 14, p::kLilac);
    return canvas.Finish();
}

std::string StudioMark() {
    Canvas canvas(kStudioMarkSize, kStudioMarkSize);
    const std::string night = canvas.LinearGradient({{0, p::kSkyNight}, {1, p::kSkyNightLow}});
    canvas.Rect(8, 8, 240, 240, 56, Paint::Outlined(night, p::kInk, 6));
    DrawMoon(canvas, 92, 150, 56);
    DrawStar(canvas, 160, 104, 52, p::kStarGold, p::kStarGoldEdge, 12);
    DrawTwinkle(canvas, 60, 64, 10, p::kWhite, 0.9);
    DrawTwinkle(canvas, 200, 196, 8, p::kWhite, 0.9);
    return canvas.Finish();
}

}  // namespace artgen
