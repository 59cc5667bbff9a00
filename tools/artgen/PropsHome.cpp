// Props indoors: furniture, books, cups and the things on desks and shelves.

#include <cmath>
#include <numbers>

#include "Character.h"
#include "Ink.h"
#include "Props.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

// The group moves and scales everything drawn while it is in scope, so the numbers below are in
// the prop's own units around (0, 0), with negative y upwards. Line widths scale along with the
// shapes.
void DrawOpenBook(Canvas& canvas, double x, double y, double scale, std::string_view cover) {
    Group group(canvas, Place(x, y, scale));
    canvas.Path(PathData()
                    .M(-44, -22)
                    .Q(-22, -30, 0, -20)
                    .Q(22, -30, 44, -22)
                    .L(44, 16)
                    .Q(22, 8, 0, 18)
                    .Q(-22, 8, -44, 16)
                    .Z(),
                Inked(cover));
    // The pages go over the cover and stop 4 units short of it at the sides and bottom (40 against
    // 44, 12 against 16), which leaves a rim of cover showing. Both pages share the edge from (0,
    // -22) to (0, 14), so the spine has no gap.
    canvas.Path(PathData().M(-40, -24).Q(-20, -32, 0, -22).L(0, 14).Q(-20, 4, -40, 12).Z(),
                Inked(p::kCream, 2));
    canvas.Path(PathData().M(40, -24).Q(20, -32, 0, -22).L(0, 14).Q(20, 4, 40, 12).Z(), Inked(p::kCream, 2));
    // Each pass draws one line of writing on both pages, mirrored about the spine. For -14 the
    // left one runs from (-32, -16) to (-6, -14) and the right one from (6, -14) to (32, -16).
    for (double line : {-14.0, -6.0, 2.0}) {
        canvas.Path(PathData().M(-32, line - 2).Q(-18, line - 7, -6, line), Paint::Stroke(p::kInkSoft, 1.6));
        canvas.Path(PathData().M(6, line).Q(18, line - 7, 32, line - 2), Paint::Stroke(p::kInkSoft, 1.6));
    }
}

void DrawMug(Canvas& canvas, double x, double y, double scale, std::string_view color, bool steam) {
    Group group(canvas, Place(x, y, scale));
    // An outlined bar is made from two strokes along the same path: ink 9 wide, then colour 4
    // wide, which leaves 2.5 of ink on either side. The two paths must stay identical or the
    // outline turns uneven. Other handles, legs and arms here are built the same way.
    canvas.Path(PathData().M(14, -18).Q(28, -18, 26, -6).Q(24, 4, 12, 2), Paint::Stroke(p::kInk, 9));
    canvas.Path(PathData().M(14, -18).Q(28, -18, 26, -6).Q(24, 4, 12, 2), Paint::Stroke(color, 4));
    // Drawn after the handle, because its ends at x = 14 and x = 12 lie inside the body and are
    // hidden by it.
    canvas.Path(PathData().M(-16, -26).L(16, -26).L(14, 6).Q(0, 12, -14, 6).Z(), Inked(color));
    canvas.Ellipse(0, -26, 16, 4, Inked(p::kCocoa, 2));
    canvas.Path(PathData().M(-4, -12).L(2, -16).L(6, -10), Paint::Stroke(p::kWhite, 2.5, 0.8));
    if (steam) {
        // Each wisp is an S: the first curve bends left, the second bends right by the same 6
        // units. It starts at -34, just clear of the rim, whose top is at -30.
        for (double sx : {-7.0, 5.0}) {
            canvas.Path(PathData().M(sx, -34).Q(sx - 6, -42, sx, -50).Q(sx + 6, -58, sx, -66),
                        Paint::Stroke(p::kWhite, 3.5, 0.8));
        }
    }
}

void DrawSpatula(Canvas& canvas, double x, double y, double scale) {
    // The tilt turns about the origin, which is the lower end of the handle, so the spatula leans
    // without leaving the hand.
    Group group(canvas, Place(x, y, scale, 20));
    canvas.Line({0, 0}, {0, -44}, Paint::Stroke(p::kInk, 9));
    canvas.Line({0, 0}, {0, -44}, Paint::Stroke(p::kWood, 5));
    // The blade ends at -42 and the handle at -44, so the blade must come last to cover the joint.
    canvas.Rect(-12, -70, 24, 28, 6, Inked(p::kSteel));
}

void DrawEnvelope(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale, -8));
    canvas.Rect(-26, -18, 52, 36, 5, Inked(p::kCream));
    // The flap is an open line, not a filled triangle, so the paper keeps one colour. Its point at
    // (0, 4) falls behind the heart, which spans y from 0 to 10.
    canvas.Path(PathData().M(-26, -16).L(0, 4).L(26, -16), InkLine(2.4));
    canvas.Path(PathData().M(0, 0).C(-8, -8, -12, 4, 0, 10).C(12, 4, 8, -8, 0, 0).Z(),
                Inked(p::kErrorPink, 1.8));
}

void DrawCounter(Canvas& canvas, double x, double topY, double width, double height) {
    canvas.Rect(x, topY + 14, width, height, 10, Inked(p::kWoodPale));
    // Seams fall at each third of the width. For width 300 they are at 100 and 200; 300 is not
    // below 290, so the loop ends. The margin of 10 also keeps rounding in the repeated sum from
    // adding a third seam on the right edge. Widths of 15 or less get no seams.
    for (double dx = width / 3; dx < width - 10; dx += width / 3) {
        canvas.Line({x + dx, topY + 30}, {x + dx, topY + height - 8}, Paint::Stroke(p::kWoodShade, 2.5));
        canvas.Circle(x + dx - 16, topY + 54, 4, Inked(p::kWood, 2));
    }
    // The board is 18 thick and the front begins at 14, so drawing it last hides the front's upper
    // edge and rounded corners.
    canvas.Rect(x - 10, topY, width + 20, 18, 9, Inked(p::kWood));
}

void DrawPan(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    // The handle starts at x = 38, inside the pan's side, so the bowl drawn next covers its inner
    // end.
    canvas.Line({38, -6}, {92, -14}, Paint::Stroke(p::kInk, 12));
    canvas.Line({38, -6}, {92, -14}, Paint::Stroke(p::kInkSoft, 7));
    canvas.Path(PathData().M(-44, -10).Q(-42, 6, 0, 8).Q(42, 6, 44, -10).Z(), Inked(p::kPan));
    canvas.Ellipse(0, -10, 44, 9, Inked(p::kPanRim));
    // A pancake, with butter.
    canvas.Ellipse(0, -22, 32, 8, Inked(p::kPancake));
    // The top is 6 higher and slightly smaller than the ellipse beneath it. The strip of the lower
    // one that stays visible reads as the pancake's thickness.
    canvas.Ellipse(0, -28, 30, 7, Inked(p::kPancakeTop));
    canvas.Rect(-8, -38, 16, 9, 3, Inked(p::kButter, 2));
    // Steam is part of the pan at all times; there is no switch for it as there is on the mug.
    for (double sx : {-12.0, 10.0}) {
        canvas.Path(PathData().M(sx, -46).Q(sx - 5, -54, sx, -62).Q(sx + 5, -70, sx, -78),
                    Paint::Stroke(p::kWhite, 3.5, 0.85));
    }
}

void DrawBreadBasket(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    canvas.Ellipse(-18, -14, 22, 13, Inked(p::kBread));
    canvas.Path(PathData().M(-30, -18).Q(-18, -26, -6, -18), Paint::Stroke(p::kCrust, 2.4));
    canvas.Ellipse(18, -16, 20, 14, Inked(p::kBreadLight));
    // Three separate cuts in one path: each M lifts the pen and starts a new stroke.
    canvas.Path(PathData().M(8, -22).L(12, -12).M(18, -24).L(22, -14).M(28, -22).L(30, -14),
                Paint::Stroke(p::kCrust, 2.4));
    // The basket comes after both loaves and hides them below y = -10, so they seem to sit in it.
    canvas.Path(PathData().M(-44, -10).L(44, -10).L(36, 14).Q(0, 20, -36, 14).Z(), Inked(p::kWood));
    canvas.Path(PathData().M(-40, 0).L(40, 0), Paint::Stroke(p::kWoodShade, 2.5));
}

void DrawCafeTable(Canvas& canvas, double x, double topY, double floorY, double scale) {
    // A round table under a cloth that falls to the floor.
    const double half = 120 * scale;
    // The hem's control point is 12 below the floor but the curve only goes halfway to it: from
    // ends at -10 the middle comes to (-10 + 12) / 2 = 1 unit below floorY. At scale 1 the cloth
    // widens from 120 to 136 on each side.
    canvas.Path(PathData()
                    .M(x - half, topY)
                    .L(x - half - 16 * scale, floorY - 10 * scale)
                    .Q(x, floorY + 12 * scale, x + half + 16 * scale, floorY - 10 * scale)
                    .L(x + half, topY)
                    .Z(),
                Inked(p::kWhite));
    // The folds fan out like the cloth. At scale 1 the one for t = 0.5 starts 60 from the middle
    // and ends 69 from it.
    for (double t : {-0.5, 0.0, 0.5}) {
        canvas.Path(PathData()
                        .M(x + t * half, topY + 16 * scale)
                        .Q(x + t * half * 1.1, (topY + floorY) / 2, x + t * half * 1.15, floorY - 4 * scale),
                    Paint::Stroke(p::kLilacPale, 3));
    }
    canvas.Path(PathData()
                    .M(x - half - 6 * scale, topY + 34 * scale)
                    .Q(x, topY + 56 * scale, x + half + 6 * scale, topY + 34 * scale),
                Paint::Stroke(p::kErrorPink, 6 * scale));
    // The table top covers the straight upper edge of the cloth, so it has to be drawn last.
    canvas.Ellipse(x, topY, half, 14 * scale, Inked(p::kWood));
}

void DrawCake(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    canvas.Ellipse(0, 0, 30, 7, Inked(p::kWhite, 2.5));
    canvas.Path(PathData().M(-22, -2).L(-22, -28).L(20, -34).L(20, -6).Z(), Inked(p::kSponge));
    // The filling runs about halfway up the cut side, sloping with it: the left edge spans -28 to
    // -2 and the right one -34 to -6.
    canvas.Path(PathData().M(-22, -16).L(20, -21), Paint::Stroke(p::kBlossomDeep, 5));
    // The icing shares the corners (-22, -28) and (20, -34) with the cut side. Move them in both
    // paths, or a gap opens between top and side.
    canvas.Path(PathData().M(-22, -28).L(20, -34).L(0, -40).Z(), Inked(p::kBlossom, 2.5));
    canvas.Circle(4, -42, 6, Inked(p::kStrawberry, 2));
}

void DrawDesk(Canvas& canvas, double x, double topY, double width, double height) {
    canvas.Rect(x + 16, topY + 10, 18, height, 4, Inked(p::kWoodShade));
    // The leg is 18 wide, so starting at width - 34 leaves the same inset of 16 as on the left.
    canvas.Rect(x + width - 34, topY + 10, 18, height, 4, Inked(p::kWoodShade));
    canvas.Rect(x + width * 0.55, topY + 14, width * 0.4, 56, 8, Inked(p::kWoodPale));
    // The drawer covers 0.55 to 0.95 of the width and 14 to 70 in height, so its middle, where the
    // knob goes, is at 0.75 and 42.
    canvas.Circle(x + width * 0.75, topY + 42, 5, Inked(p::kWood, 2));
    canvas.Rect(x, topY, width, 20, 8, Inked(p::kWood));
}

void DrawDeskLamp(Canvas& canvas, double x, double y, double scale, bool lit) {
    Group group(canvas, Place(x, y, scale));
    // The glow goes down first so it lies behind the lamp. Its centre is shifted 40 to the right,
    // towards the side the shade points to.
    if (lit) {
        const std::string glow = canvas.RadialGradient({{0, p::kLampGlow, 0.8}, {1, p::kLampGlow, 0}});
        canvas.Ellipse(40, -40, 150, 110, Paint::Fill(glow));
    }
    canvas.Ellipse(0, -4, 28, 8, Inked(p::kLilac));
    canvas.Polyline({{0, -8}, {-16, -70}, {22, -112}}, Paint::Stroke(p::kInk, 10));
    canvas.Polyline({{0, -8}, {-16, -70}, {22, -112}}, Paint::Stroke(p::kLilac, 5));
    canvas.Path(PathData().M(6, -128).L(58, -96).L(40, -80).Q(14, -96, 6, -128).Z(), Inked(p::kLilac));
    // The bulb sits at the shade's open end, between its corners (58, -96) and (40, -80), and is
    // drawn over the shade to stay visible.
    if (lit) canvas.Ellipse(48, -86, 12, 6, Paint::Fill(p::kLampGlow));
}

void DrawAlarmClock(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    canvas.Line({-14, -4}, {-20, 4}, InkLine(4));
    canvas.Line({14, -4}, {20, 4}, InkLine(4));
    canvas.Circle(-18, -42, 10, Inked(p::kStarGold));
    canvas.Circle(18, -42, 10, Inked(p::kStarGold));
    // The body follows the bells so that it covers their inner parts; only the outer rounds show
    // above it.
    canvas.Circle(0, -24, 24, Inked(p::kErrorPink));
    canvas.Circle(0, -24, 17, Inked(p::kWhite, 2));
    // The hands are fixed at four o'clock: the long one points straight up, and the short one goes
    // 8 right and 4 down, about 117 degrees from the top, where four is 120.
    canvas.Line({0, -24}, {0, -36}, InkLine(2.6));
    canvas.Line({0, -24}, {8, -20}, InkLine(2.6));
}

void DrawBookStack(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    canvas.Rect(-36, -14, 72, 14, 4, Inked(p::kBookBlue));
    canvas.Rect(-30, -28, 64, 14, 4, Inked(p::kBookRed));
    canvas.Rect(-34, -42, 66, 14, 4, Inked(p::kBookGreen));
    // Each book is 14 thick, so -7, -21 and -35 are the middles of the three spines from the
    // bottom up.
    for (double line : {-7.0, -21.0, -35.0})
        canvas.Line({18, line}, {28, line}, Paint::Stroke(p::kWhite, 2.5));
}

void DrawNotebook(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    canvas.Path(PathData().M(-50, 0).L(-38, -22).L(48, -22).L(40, 0).Z(), Inked(p::kWhite));
    // t is the depth into the page, from 0 at the front edge to 1 at the back. At 0.3 the line
    // runs from -43 to 42.2 at height -6.6, where the slanted page reaches from -46.4 to 42.4, so
    // it stays on the paper.
    for (double t : {0.3, 0.6}) {
        canvas.Line({-46 + 10 * t, -22 * t}, {44 - 6 * t, -22 * t}, Paint::Stroke(p::kInfoBlue, 1.5));
    }
    canvas.Line({6, -4}, {40, -30}, Paint::Stroke(p::kInk, 8));
    canvas.Line({6, -4}, {40, -30}, Paint::Stroke(p::kStarGold, 4));
}

void DrawCushion(Canvas& canvas, double x, double groundY, double scale, std::string_view color) {
    Group group(canvas, Place(x, groundY, scale));
    // The upper edge peaks at -40, halfway between its ends at -36 and the control point at -44.
    // Something resting on the cushion therefore belongs near groundY - 40 * scale.
    canvas.Path(
        PathData().M(-70, 0).Q(-80, -30, -60, -36).Q(0, -44, 60, -36).Q(80, -30, 70, 0).Q(0, 8, -70, 0).Z(),
        Inked(color));
    canvas.Path(PathData().M(-50, -20).Q(0, -26, 50, -20), Paint::Stroke(p::kWhite, 3, 0.6));
}

void DrawEasel(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    canvas.Line({-50, 0}, {-8, -250}, Paint::Stroke(p::kInk, 13));
    canvas.Line({50, 0}, {8, -250}, Paint::Stroke(p::kInk, 13));
    canvas.Line({-50, 0}, {-8, -250}, Paint::Stroke(p::kWood, 8));
    canvas.Line({50, 0}, {8, -250}, Paint::Stroke(p::kWood, 8));
    canvas.Rect(-62, -92, 124, 12, 5, Inked(p::kWoodShade));
    // The painting on it: a night sky with her star.
    const std::string night = canvas.LinearGradient({{0, p::kSkyNight}, {1, p::kSkyNightLow}});
    // The picture hides the upper part of the legs and overlaps the ledge by 2 units, so it
    // appears to stand on it.
    canvas.Rect(-70, -250, 140, 160, 8, Paint::Outlined(night, p::kInk, 4));
    // The hill keeps 4 units away from the picture's edges so that it does not paint over the ink
    // outline.
    canvas.Path(
        PathData().M(-66, -110).Q(-20, -140, 20, -118).Q(46, -104, 66, -120).L(66, -94).L(-66, -94).Z(),
        Paint::Fill(p::kGrassShade));
    DrawStar(canvas, 10, -190, 26, p::kStarGold, p::kStarGoldEdge, 10);
    canvas.Circle(-40, -220, 3, Paint::Fill(p::kWhite));
    canvas.Circle(44, -150, 2.5, Paint::Fill(p::kWhite));
    canvas.Circle(-30, -160, 2, Paint::Fill(p::kWhite));
}

void DrawPaintPalette(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale, -10));
    canvas.Path(PathData()
                    .M(-34, -4)
                    .C(-36, -30, 20, -36, 34, -14)
                    .C(42, 0, 26, 14, 10, 8)
                    .C(0, 4, -4, 18, -14, 18)
                    .C(-26, 18, -32, 10, -34, -4)
                    .Z(),
                Inked(p::kWoodPale));
    const std::string_view blobs[] = {p::kErrorPink, p::kStarGold, p::kInfoBlue, p::kNoticeMint};
    const Point at[] = {{-20, -12}, {-4, -20}, {14, -18}, {24, -4}};
    // Colours and positions are paired by index, so both arrays and the bound of 4 must change
    // together.
    for (int i = 0; i < 4; ++i) canvas.Circle(at[i].x, at[i].y, 6, Paint::Fill(blobs[i]));
}

void DrawBrush(Canvas& canvas, double x, double y, double scale, std::string_view tip) {
    Group group(canvas, Place(x, y, scale, 35));
    canvas.Line({0, 20}, {0, -26}, Paint::Stroke(p::kInk, 8));
    canvas.Line({0, 20}, {0, -26}, Paint::Stroke(p::kWood, 4));
    // The closed curve gives a pointed tuft whose top is at -35, halfway to the control point at
    // -44. Its base matches the end of the handle.
    canvas.Path(PathData().M(-4, -26).Q(0, -44, 4, -26).Z(), Inked(tip, 2));
}

// Only the length can be changed; heights and the pillow are fixed. The pillow ends at x + 188 and
// the foot board begins at x + width - 16, so a width above 204 keeps them apart.
void DrawBed(Canvas& canvas, double x, double groundY, double width) {
    canvas.Rect(x - 10, groundY - 220, 26, 220, 10, Inked(p::kWood));
    canvas.Rect(x, groundY - 90, width, 70, 10, Inked(p::kWoodPale));
    // The foot board comes after the mattress and covers its end, whereas the headboard stays
    // behind it.
    canvas.Rect(x + width - 16, groundY - 140, 26, 140, 10, Inked(p::kWood));
    canvas.Rect(x + 18, groundY - 136, 170, 52, 24, Inked(p::kWhite));
}

void DrawBlanket(Canvas& canvas, double x, double topY, double width, double height, std::string_view color) {
    // The upper edge bulges as if over a body: from 10 and 6 below topY at the ends it rises to 3
    // above it in the middle. The lower corners flare out by 6.
    PathData d;
    d.M(x, topY + 10)
        .Q(x + width * 0.5, topY - 14, x + width, topY + 6)
        .L(x + width + 6, topY + height)
        .L(x - 6, topY + height)
        .Z();
    canvas.Path(d, Inked(color));
    canvas.Path(PathData().M(x + 6, topY + 22).Q(x + width * 0.5, topY, x + width - 6, topY + 18),
                Paint::Stroke(p::kWhite, 7, 0.7));
    // Start and step are shares of the width, so any positive width gets four stars, at 0.2, 0.45,
    // 0.7 and 0.95 of it. For width 400 that is 80, 180, 280 and 380.
    for (double dx = width * 0.2; dx < width; dx += width * 0.25) {
        DrawTwinkle(canvas, x + dx, topY + height * 0.6, 9, p::kStarGold, 0.9);
    }
}

void DrawNightLight(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    const std::string glow = canvas.RadialGradient({{0, p::kLampGlow, 0.7}, {1, p::kLampGlow, 0}});
    // The glow has the same centre as the star below, so the light seems to come from it; move
    // both together.
    canvas.Circle(0, -40, 90, Paint::Fill(glow));
    canvas.Rect(-22, -10, 44, 12, 5, Inked(p::kWood));
    DrawStar(canvas, 0, -40, 30, p::kStarGold, p::kStarGoldEdge);
}

void DrawPlant(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    for (double angle : {-40.0, -15.0, 10.0, 35.0}) {
        // A group inside a group: the leaf's turn adds to the plant's own placement. It is scoped
        // to the loop body, so it ends before the next leaf; otherwise each angle would pile onto
        // the last.
        Group leaf(canvas, Place(0, -46, 1, angle));
        canvas.Path(PathData().M(0, 0).C(-18, -20, -10, -60, 0, -70).C(10, -60, 18, -20, 0, 0).Z(),
                    Inked(p::kLeaf, 2.5));
        canvas.Line({0, -6}, {0, -56}, Paint::Stroke(p::kGrassShade, 2));
    }
    // The leaves all turn about (0, -46), which lies inside the pot. Drawing pot and rim
    // afterwards hides where they meet.
    canvas.Path(PathData().M(-30, -50).L(30, -50).L(22, 0).L(-22, 0).Z(), Inked(p::kPeach));
    canvas.Rect(-34, -56, 68, 12, 6, Inked(p::kPeachDeep));
}

void DrawPictureFrame(Canvas& canvas, double x, double y, double width, double height) {
    canvas.Rect(x, y, width, height, 8, Inked(p::kWood, 3));
    const std::string sky = canvas.LinearGradient({{0, p::kSkyDay}, {1, p::kSkyDayLow}});
    // The picture is inset by 10 on all sides, so width and height must both be above 20. The
    // hill's left edge needs more: 0.7 of the height must stay above height - 10, which takes a
    // height over about 33.
    canvas.Rect(x + 10, y + 10, width - 20, height - 20, 4, Paint::Fill(sky));
    canvas.Path(PathData()
                    .M(x + 10, y + height - 10)
                    .L(x + 10, y + height * 0.7)
                    .Q(x + width * 0.4, y + height * 0.4, x + width - 10, y + height * 0.65)
                    .L(x + width - 10, y + height - 10)
                    .Z(),
                Paint::Fill(p::kGrass));
    DrawStar(canvas, x + width * 0.7, y + height * 0.32, height * 0.12, p::kStarGold, p::kStarGoldEdge);
}

void DrawDoor(Canvas& canvas, double x, double groundY, double scale) {
    Group group(canvas, Place(x, groundY, scale));
    // The arch peaks at -250, halfway between the shoulders at -220 and the control point at -280,
    // so the door is 250 * scale tall.
    canvas.Path(PathData().M(-70, 0).L(-70, -220).Q(0, -280, 70, -220).L(70, 0).Z(), Inked(p::kWood, 4));
    canvas.Path(PathData().M(-52, -10).L(-52, -210).Q(0, -256, 52, -210).L(52, -10).Z(),
                Inked(p::kWoodPale, 2.5));
    canvas.Circle(36, -110, 7, Inked(p::kStarGold, 2.5));
    canvas.Circle(0, -200, 18, Inked(p::kSkyDay, 2.5));
    DrawStar(canvas, 0, -200, 10, p::kStarGold, p::kStarGoldEdge);
}

void DrawShelf(Canvas& canvas, double x, double y, double width) {
    canvas.Rect(x, y, width, 14, 6, Inked(p::kWood));
    const std::string_view spines[] = {p::kBookRed, p::kBookBlue, p::kLilac, p::kBookGreen, p::kPeach};
    double bx = x + 12;
    int i = 0;
    // Books are 20 wide and start every 22 until 0.65 of the width. At width 200 they start at 12,
    // 34, 56, 78, 100 and 122; 144 is past 130. The last may reach almost 20 beyond the limit, so
    // widths from about 200 keep it clear of the pot.
    while (bx < x + width * 0.65) {
        // Gives uneven but repeatable heights between 46 and 61 without a random source: 46, 53,
        // 60, 51, 58, 49 for the first six.
        const double h = 46 + (i * 7) % 16;
        canvas.Rect(bx, y - h, 20, h, 4, Inked(spines[i % 5], 2.5));
        canvas.Line({bx + 5, y - h + 10}, {bx + 15, y - h + 10}, Paint::Stroke(p::kWhite, 2));
        bx += 22;
        ++i;
    }
    // A plant stands on its ground point, so passing the board's top puts the pot right on the
    // shelf.
    DrawPlant(canvas, x + width * 0.83, y, 0.45);
}

void DrawHangingLamp(Canvas& canvas, double x, double length, double scale, bool lit) {
    // The cord is drawn before the group opens, in canvas units, so scale does not touch it.
    // Starting at -10 puts its end above the canvas's top edge.
    canvas.Line({x, -10}, {x, length}, Paint::Stroke(p::kInkSoft, 3));
    Group group(canvas, Place(x, length, scale));
    if (lit) {
        const std::string glow = canvas.RadialGradient({{0, p::kLampGlow, 0.7}, {1, p::kLampGlow, 0}});
        canvas.Circle(0, 30, 110, Paint::Fill(glow));
    }
    // The shade reaches up to -6 around the join at 0 and so covers the end of the cord.
    canvas.Path(PathData().M(-40, 30).Q(-38, -6, 0, -6).Q(38, -6, 40, 30).Z(), Inked(p::kNoticeMint));
    canvas.Ellipse(0, 32, 14, 8, Inked(p::kLampGlow, 2));
}

}  // namespace artgen
