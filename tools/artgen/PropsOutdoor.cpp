// Props for outings: the sky, the beach, games, festivals and the garden.

#include <cmath>
#include <numbers>

#include "Character.h"
#include "Ink.h"
#include "Props.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

// Drawn in a local frame whose origin is the spot on the ground, with up as negative y, so the
// feet stand at y = 0 and the whole prop grows from there with scale.
void DrawTelescope(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    for (double foot : {-40.0, 0.0, 40.0}) canvas.Line({0, -90}, {foot, 0}, Paint::Stroke(p::kInk, 10));
    // The three dark legs go down before the first light one. Drawing each leg complete in turn
    // would lay ink across its neighbours where they meet at (0, -90).
    for (double foot : {-40.0, 0.0, 40.0}) canvas.Line({0, -90}, {foot, 0}, Paint::Stroke(p::kInkSoft, 5));
    // This group opens inside the tripod's, so the tube takes on its scale, and its own origin is
    // the pivot ten units above the legs' meeting point. The shapes below can then be laid out
    // along a level tube and tilted together.
    Group tube(canvas, Place(0, -100, 1, -32));
    canvas.Rect(-60, -14, 120, 28, 12, Inked(p::kLilac));
    canvas.Rect(56, -18, 22, 36, 8, Inked(p::kLilacDeep));
    canvas.Rect(-80, -9, 24, 18, 6, Inked(p::kLilacDeep));
    DrawStar(canvas, 0, 0, 8, p::kStarGold, p::kStarGoldEdge);
}

// The origin is the hand, not the ground: the shaft runs 14 below it to the hook and 150 above it
// to the canopy, and the lean turns about the grip.
void DrawUmbrella(Canvas& canvas, double handX, double handY, double scale, std::string_view canopy) {
    Group group(canvas, Place(handX, handY, scale, -8));
    // An outlined line is drawn as two strokes of one path, wide ink and then narrower wood. Here
    // 8 under 4 leaves 2 units of ink showing on each side. The two paths must stay identical.
    canvas.Path(PathData().M(0, 14).Q(0, 24, -8, 22), Paint::Stroke(p::kInk, 8));
    canvas.Path(PathData().M(0, 14).Q(0, 24, -8, 22), Paint::Stroke(p::kWood, 4));
    canvas.Line({0, 14}, {0, -150}, Paint::Stroke(p::kInk, 7));
    canvas.Line({0, 14}, {0, -150}, Paint::Stroke(p::kWood, 3));
    PathData top;
    top.M(-120, -150).C(-116, -230, 116, -230, 120, -150);
    // The lower edge runs back from right to left in six scallops of 40 units. Each control point
    // lies 16 above the ends, and a quadratic curve rises half that far, so the scallops arch up 8
    // units to -158.
    top.Q(100, -166, 80, -150).Q(60, -166, 40, -150).Q(20, -166, 0, -150);
    top.Q(-20, -166, -40, -150).Q(-60, -166, -80, -150).Q(-100, -166, -120, -150).Z();
    canvas.Path(top, Inked(canopy));
    // The middle panel starts and ends on scallop points, at -40 and 40, and peaks at -210, which
    // is also the top of the dome's curve. If the canopy's shape changes, these numbers have to
    // follow.
    canvas.Path(PathData().M(-40, -150).Q(-36, -200, 0, -210).Q(36, -200, 40, -150),
                Paint::Stroke(p::kInk, 2.2));
    DrawStar(canvas, -70, -176, 10, p::kStarGold, p::kStarGoldEdge);
    DrawStar(canvas, 60, -182, 8, p::kStarGold, p::kStarGoldEdge);
    DrawStar(canvas, 0, -196, 9, p::kStarGold, p::kStarGoldEdge);
    canvas.Circle(0, -214, 5, Inked(p::kWood, 2));
}

// Works directly in canvas coordinates without a group. The far edge is drawn in by 8% of the
// width at each end, and the near edge has the full width.
void DrawPicnicBlanket(Canvas& canvas, double x, double y, double width, double height) {
    PathData outline;
    outline.M(x + width * 0.08, y).L(x + width * 0.92, y).L(x + width, y + height).L(x, y + height).Z();
    canvas.Path(outline, Inked(p::kWhite));
    // Checks in perspective: columns lean outwards towards the viewer.
    const int columns = 8;
    const int rows = 4;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Paints just the squares whose row and column add up to an even number. The others
            // stay unpainted and show the white blanket beneath.
            if ((row + column) % 2 != 0) continue;
            // Turns fractions of the blanket, u across and v down, into a canvas point. The inset
            // shrinks from 8% at v = 0 to nothing at v = 1, so the checks follow the slanted
            // sides. With x = 0 and width = 100, v = 0.5 spans 4 to 96, and u = 0.25 lands on 27.
            auto at = [&](double u, double v) {
                const double left = x + width * 0.08 * (1 - v);
                const double right = x + width - width * 0.08 * (1 - v);
                return Point{left + (right - left) * u, y + height * v};
            };
            const double u0 = double(column) / columns, u1 = double(column + 1) / columns;
            const double v0 = double(row) / rows, v1 = double(row + 1) / rows;
            canvas.Path(PathData().M(at(u0, v0)).L(at(u1, v0)).L(at(u1, v1)).L(at(u0, v1)).Z(),
                        Paint::Fill(p::kErrorPink, 0.75));
        }
    }
    // The checks reach right to the blanket's edge and cover the inner half of its line, so the
    // outline is inked again on top.
    canvas.Path(outline, InkLine(3));
}

void DrawBasket(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    // The handle comes first so that the body, whose rim is at -32, hides the handle's ends at
    // -30.
    canvas.Path(PathData().M(-36, -30).Q(0, -86, 36, -30), Paint::Stroke(p::kInk, 10));
    canvas.Path(PathData().M(-36, -30).Q(0, -86, 36, -30), Paint::Stroke(p::kWood, 5));
    canvas.Path(PathData().M(-46, -32).L(46, -32).L(36, 10).Q(0, 16, -36, 10).Z(), Inked(p::kWood));
    for (double line : {-18.0, -4.0}) canvas.Line({-42, line}, {42, line}, Paint::Stroke(p::kWoodShade, 2.5));
    canvas.Path(PathData().M(-46, -32).L(-30, -22).L(-14, -32).L(2, -22).L(18, -32).L(34, -22).L(46, -32),
                Paint::Stroke(p::kErrorPink, 4));
}

void DrawSandwich(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    canvas.Path(PathData().M(-22, 0).L(22, 0).L(0, -30).Z(), Inked(p::kBreadSlice));
    // The fillings are as wide as the bread at their height. At 6 units up the triangle reaches 22
    // * (1 - 6 / 30) = 17.6 to each side, hence the 18. Changing the triangle means working these
    // out again.
    canvas.Path(PathData().M(-18, -6).L(18, -6), Paint::Stroke(p::kLeaf, 4));
    canvas.Path(PathData().M(-14, -11).L(14, -11), Paint::Stroke(p::kApple, 3));
}

void DrawBeachUmbrella(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale, 8));
    // The pole stops at -250, inside the canopy that is painted over it later, so its top end
    // doesn't show.
    canvas.Line({0, 0}, {0, -250}, Paint::Stroke(p::kInk, 9));
    canvas.Line({0, 0}, {0, -250}, Paint::Stroke(p::kWhite, 5));
    const std::string_view stripes[] = {p::kErrorPink, p::kWhite,     p::kInfoBlue,
                                        p::kWhite,     p::kErrorPink, p::kWhite};
    const double left = -150, right = 150;
    // Six wedges share the tip at (0, -300), and each takes 50 units of the lower edge, the first
    // from -150 to -100. The loop count and both divisors must match the number of entries in
    // stripes.
    for (int i = 0; i < 6; ++i) {
        const double x0 = left + (right - left) * i / 6;
        const double x1 = left + (right - left) * (i + 1) / 6;
        canvas.Path(PathData().M(0, -300).L(x0, -230).Q((x0 + x1) / 2, -220, x1, -230).Z(),
                    Inked(stripes[i], 2.5));
    }
    canvas.Circle(0, -302, 6, Inked(p::kStarGold, 2));
}

void DrawSandcastle(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    canvas.Rect(-50, -50, 100, 50, 6, Inked(p::kSandcastle));
    // The tower's foot ends at -48, two units below the top of the lower block, so no gap can open
    // between them. The battlements overlap that block by the same two units.
    canvas.Rect(-30, -90, 60, 42, 6, Inked(p::kSandcastle));
    for (double bx : {-50.0, -20.0, 10.0, 40.0}) canvas.Rect(bx, -62, 12, 14, 3, Inked(p::kSandcastle, 2.5));
    canvas.Path(PathData().M(-10, 0).L(-10, -20).Q(0, -32, 10, -20).L(10, 0).Z(), Inked(p::kWoodShade, 2.5));
    canvas.Line({0, -90}, {0, -124}, InkLine(2.5));
    canvas.Path(PathData().M(0, -124).L(22, -116).L(0, -108).Z(), Inked(p::kErrorPink, 2));
}

void DrawWatermelon(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale, -10));
    // Three half discs share the flat edge at y = -10, with radii 30, 25 and 22, which leaves 5
    // units of green and 3 of white around the flesh. The last flag, false, bends the arcs below
    // the edge; true would turn the slice over.
    canvas.Path(PathData().M(-30, -10).A(30, 30, 0, false, false, 30, -10).Z(), Inked(p::kLeaf));
    canvas.Path(PathData().M(-25, -10).A(25, 25, 0, false, false, 25, -10).Z(), Paint::Fill(p::kWhite));
    canvas.Path(PathData().M(-22, -10).A(22, 22, 0, false, false, 22, -10).Z(), Paint::Fill(p::kStrawberry));
    for (const auto& seed : {Point{-10, -2}, Point{2, 4}, Point{12, -3}, Point{-2, -6}}) {
        canvas.Ellipse(seed.x, seed.y, 1.8, 2.6, Paint::Fill(p::kInk));
    }
}

void DrawSnowman(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    // The body's circle reaches 2 units below the ground line, so the snowman looks settled in the
    // snow and not balanced on a point.
    canvas.Circle(0, -56, 58, Inked(p::kSnow));
    canvas.Circle(0, -150, 42, Inked(p::kSnow));
    // The scarf is painted after both circles because it hides the seam where the head overlaps
    // the body, between -114 and -108.
    canvas.Path(PathData().M(-40, -130).Q(0, -110, 40, -130).L(42, -116).Q(0, -96, -42, -116).Z(),
                Inked(p::kInfoBlue));
    canvas.Rect(14, -118, 16, 44, 6, Inked(p::kInfoBlue));
    canvas.Circle(-14, -160, 4.5, Paint::Fill(p::kInk));
    canvas.Circle(14, -160, 4.5, Paint::Fill(p::kInk));
    canvas.Path(PathData().M(-2, -150).L(24, -144).L(-2, -142).Z(), Inked(p::kOrange, 2));
    canvas.Path(PathData().M(-12, -138).Q(0, -132, 12, -138), InkLine(2.5));
    for (double by : {-70.0, -44.0}) canvas.Circle(0, by, 5, Paint::Fill(p::kInk));
    canvas.Line({-40, -100}, {-86, -132}, Paint::Stroke(p::kBark, 6));
    canvas.Line({40, -100}, {86, -126}, Paint::Stroke(p::kBark, 6));
    canvas.Path(PathData().M(-30, -186).L(-26, -212).L(26, -212).L(30, -186).Z(), Inked(p::kLilacDeep));
    // The brim follows the crown, and so covers the crown's lower edge at -186.
    canvas.Rect(-40, -190, 80, 10, 5, Inked(p::kLilacDeep));
    DrawStar(canvas, 0, -200, 8, p::kStarGold, p::kStarGoldEdge);
}

void DrawMusicNote(Canvas& canvas, double x, double y, double scale, std::string_view color, bool pair) {
    Group group(canvas, Place(x, y, scale, -8));
    // A pair is one path, two stems joined by a beam, with a head at each foot. It returns early,
    // so the single note below is drawn only when pair is false.
    if (pair) {
        canvas.Path(PathData().M(-8, 0).L(-8, -44).L(24, -52).L(24, -8), Paint::Stroke(p::kInk, 9));
        canvas.Path(PathData().M(-8, 0).L(-8, -44).L(24, -52).L(24, -8), Paint::Stroke(color, 4));
        // Heads go on after the stems. Each stem's foot lies inside the right-hand side of its
        // head and is hidden by it.
        canvas.Ellipse(-16, 0, 11, 8, Inked(color));
        canvas.Ellipse(16, -8, 11, 8, Inked(color));
        return;
    }
    canvas.Path(PathData().M(6, 0).L(6, -48).Q(18, -40, 24, -28), Paint::Stroke(p::kInk, 9));
    canvas.Path(PathData().M(6, 0).L(6, -48).Q(18, -40, 24, -28), Paint::Stroke(color, 4));
    canvas.Ellipse(-3, 0, 11, 8, Inked(color));
}

void DrawFruitBasket(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    const Point at[] = {{-40, -40}, {-14, -48}, {14, -46}, {40, -40}, {-26, -62}, {4, -70}, {30, -62}};
    const int kinds[] = {0, 1, 4, 3, 2, 5, 0};
    // at and kinds are parallel arrays, so a new fruit needs an entry in both and a higher count
    // here. Fruits are painted before the basket, which then covers the bottoms of the lower ones.
    for (int i = 0; i < 7; ++i) DrawFruit(canvas, kinds[i], at[i].x, at[i].y, 1);
    canvas.Path(PathData().M(-62, -36).L(62, -36).L(48, 10).Q(0, 18, -48, 10).Z(), Inked(p::kWood));
    for (double line : {-20.0, -4.0}) canvas.Line({-56, line}, {56, line}, Paint::Stroke(p::kWoodShade, 2.5));
    canvas.Rect(-66, -44, 132, 14, 7, Inked(p::kWoodShade));
}

void DrawHurdle(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    for (double side : {-1.0, 1.0}) {
        // side is -1 or 1 and mirrors the post's centre, not its left edge, so half the width is
        // taken off afterwards: the posts cover -57 to -47 and 47 to 57.
        canvas.Rect(side * 52 - 5, -90, 10, 90, 4, Inked(p::kWhite, 2.5));
        canvas.Rect(side * 52 - 14, -8, 28, 8, 4, Inked(p::kInkSoft, 2.5));
    }
    canvas.Rect(-62, -96, 124, 22, 6, Inked(p::kWhite));
    for (double bx : {-46.0, -14.0, 18.0}) canvas.Rect(bx, -96, 16, 22, 0, Paint::Fill(p::kErrorPink));
    // The red stripes are as tall as the bar and paint over its upper and lower lines, so the
    // outline is drawn once more.
    canvas.Rect(-62, -96, 124, 22, 6, InkLine(3));
}

void DrawWateringCan(Canvas& canvas, double x, double y, double scale, bool pouring) {
    Group group(canvas, Place(x, y, scale, pouring ? 24 : 0));
    // Spout and handle come before the body, because their inner ends lie within its rectangle and
    // are hidden by it.
    canvas.Path(PathData().M(20, -10).L(66, -44), Paint::Stroke(p::kInk, 12));
    canvas.Path(PathData().M(20, -10).L(66, -44), Paint::Stroke(p::kNoticeMint, 7));
    canvas.Ellipse(70, -47, 8, 12, Inked(p::kNoticeMint, 2.5));
    canvas.Path(PathData().M(-30, -34).Q(-4, -66, 16, -34), Paint::Stroke(p::kInk, 10));
    canvas.Path(PathData().M(-30, -34).Q(-4, -66, 16, -34), Paint::Stroke(p::kNoticeMint, 5));
    canvas.Rect(-34, -36, 58, 48, 12, Inked(p::kNoticeMint));
    DrawTwinkle(canvas, -6, -14, 9, p::kWhite, 0.8);
    if (pouring) {
        for (int drop = 0; drop < 6; ++drop) {
            // Dividing by 5.0 keeps the fraction; a whole-number division would give 0 for every
            // drop but the last. Odd drops fall 8 lower to break up the line: drop 3 has t = 0.6
            // and lands at (94, 14). The drops belong to the can's group and tilt with it.
            const double t = drop / 5.0;
            canvas.Ellipse(82 + t * 20, -36 + t * 70 + (drop % 2) * 8, 3, 5, Paint::Fill(p::kInfoBlue));
        }
    }
}

void DrawKite(Canvas& canvas, double x, double y, double scale, Point hand) {
    // The string is drawn before the group opens because hand is in the caller's coordinates. That
    // is why the 60 units down from the kite's middle are multiplied by scale here.
    canvas.Path(PathData().M(hand).Q((hand.x + x) / 2 + 60, (hand.y + y) / 2 + 40, x, y + 60 * scale),
                Paint::Stroke(p::kInkSoft, 2));
    Group group(canvas, Place(x, y, scale, 14));
    canvas.Path(PathData().M(0, 60).Q(-20, 100, 10, 130).Q(36, 160, 10, 200),
                Paint::Stroke(p::kInkSoft, 2.5));
    for (const auto& bow : {Point{-8, 106}, Point{18, 148}, Point{14, 190}}) {
        // Each bow is two triangles that touch at the knot, a point picked by eye near the tail's
        // curve. Moving the tail does not move the bows.
        canvas.Path(PathData().M(bow.x, bow.y).L(bow.x - 10, bow.y - 7).L(bow.x - 10, bow.y + 7).Z(),
                    Inked(p::kErrorPink, 2));
        canvas.Path(PathData().M(bow.x, bow.y).L(bow.x + 10, bow.y - 7).L(bow.x + 10, bow.y + 7).Z(),
                    Inked(p::kErrorPink, 2));
    }
    canvas.Path(PathData().M(0, -70).L(50, 0).L(0, 60).L(-50, 0).Z(), Inked(p::kLilac));
    canvas.Path(PathData().M(0, -70).L(0, 60).M(-50, 0).L(50, 0), Paint::Stroke(p::kLilacDeep, 2.5));
    canvas.Path(PathData().M(0, -70).L(50, 0).L(0, 0).Z(), Paint::Fill(p::kHairLilacShine));
    // The pale panel above covers part of the first outline, so the edge is inked again after it.
    canvas.Path(PathData().M(0, -70).L(50, 0).L(0, 60).L(-50, 0).Z(), InkLine(3));
    DrawStar(canvas, -18, 20, 10, p::kStarGold, p::kStarGoldEdge);
}

void DrawLanternString(Canvas& canvas, double fromX, double fromY, double toX, double toY, double sag,
                       int lanterns) {
    // A quadratic curve passes midway between its control point and the middle of its chord, so
    // the control is set twice as low as the wanted sag. With both ends at y = 100 and sag = 40
    // the control is at 180 and the string's middle at 140.
    const Point control{(fromX + toX) / 2, (fromY + toY) / 2 + sag * 2};
    canvas.Path(PathData().M(fromX, fromY).Q(control.x, control.y, toX, toY), Paint::Stroke(p::kInk, 2.5));
    const std::string_view colors[] = {p::kErrorPink, p::kStarGold, p::kPeachDeep, p::kLilac};
    for (int i = 1; i <= lanterns; ++i) {
        // Dividing by lanterns + 1 keeps lanterns off the two ends: three of them hang at 0.25,
        // 0.5 and 0.75. With none, only the string is drawn.
        const double t = double(i) / (lanterns + 1);
        // This is the same curve as the path above, worked out at t. If the string's shape changes
        // and this does not, the lanterns come off it.
        const double x = (1 - t) * (1 - t) * fromX + 2 * (1 - t) * t * control.x + t * t * toX;
        const double y = (1 - t) * (1 - t) * fromY + 2 * (1 - t) * t * control.y + t * t * toY;
        const std::string glow = canvas.RadialGradient({{0, p::kLampGlow, 0.6}, {1, p::kLampGlow, 0}});
        canvas.Circle(x, y + 26, 48, Paint::Fill(glow));
        canvas.Rect(x - 8, y, 16, 8, 2, Inked(p::kInkSoft, 2));
        canvas.Ellipse(x, y + 28, 22, 24, Inked(colors[i % 4]));
        canvas.Path(PathData()
                        .M(x - 8, y + 6)
                        .Q(x - 14, y + 28, x - 8, y + 50)
                        .M(x + 8, y + 6)
                        .Q(x + 14, y + 28, x + 8, y + 50),
                    Paint::Stroke(p::kInk, 1.6, 0.5));
        canvas.Rect(x - 8, y + 48, 16, 7, 2, Inked(p::kInkSoft, 2));
        canvas.Line({x, y + 56}, {x, y + 68}, Paint::Stroke(colors[i % 4], 3));
    }
}

void DrawFirework(Canvas& canvas, double x, double y, double radius, std::string_view color, Random& random) {
    const int sparks = 16;
    for (int i = 0; i < sparks; ++i) {
        // The sparks are 22.5 degrees apart and the jitter is under 3 degrees either way, so
        // neighbours stay apart and in order. Each spark takes two values from random, 32 for a
        // call, which shifts whatever the same generator is used for next.
        const double angle = i * 2 * std::numbers::pi / sparks + random.Range(-0.05, 0.05);
        const double inner = radius * 0.3;
        const double outer = radius * random.Range(0.85, 1.05);
        canvas.Line({x + std::cos(angle) * inner, y + std::sin(angle) * inner},
                    {x + std::cos(angle) * outer, y + std::sin(angle) * outer}, Paint::Stroke(color, 4, 0.9));
        // The dot sits 9 pixels past the line's end whatever the radius. At radius 100 a line ends
        // between 85 and 105 and its dot lies between 94 and 114, so leave room beyond radius.
        canvas.Circle(x + std::cos(angle) * (outer + 9), y + std::sin(angle) * (outer + 9), 3,
                      Paint::Fill(color));
    }
    canvas.Circle(x, y, radius * 0.12, Paint::Fill(p::kWhite, 0.9));
}

void DrawSparkler(Canvas& canvas, double x, double y, double scale, double degrees) {
    // The origin is the held end, so degrees swings the burning tip, 60 units away, around the
    // hand.
    Group group(canvas, Place(x, y, scale, degrees));
    canvas.Line({0, 0}, {0, -60}, Paint::Stroke(p::kInkSoft, 3));
    for (int i = 0; i < 10; ++i) {
        const double angle = i * std::numbers::pi / 5;
        canvas.Line({0, -60}, {std::cos(angle) * 18, -60 + std::sin(angle) * 18},
                    Paint::Stroke(p::kStarGold, 2.5));
    }
    canvas.Circle(0, -60, 6, Paint::Fill(p::kWhite));
}

void DrawLedge(Canvas& canvas, double topY, std::string_view color, std::string_view shade) {
    // Reaches 10 pixels past the sides and bottom of the canvas so that no background shows along
    // the edges. The shade fills the whole front, and the lighter top strip is laid over it.
    canvas.Rect(-10, topY, canvas.Width() + 20, canvas.Height() - topY + 10, 0, Paint::Fill(shade));
    canvas.Rect(-10, topY, canvas.Width() + 20, 26, 0, Paint::Fill(color));
    for (double x = 60; x < canvas.Width(); x += 160) {
        canvas.Line({x, topY + 26}, {x, double(canvas.Height())}, Paint::Stroke(color, 3, 0.6));
    }
}

}  // namespace artgen
