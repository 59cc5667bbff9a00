/*
 * Paints the lobby room as one wide picture, in room pixels with y growing downward, and returns
 * it as a string. The helpers share nothing but the canvas passed to them, and what is drawn later
 * covers what is already there, so the order of calls is the depth order: wall and floor first,
 * then the left corner, the middle and the pet corner. Furniture helpers take floorY, the line the
 * piece stands on, and build upward by subtracting from it. Moving a piece forward in the room
 * therefore means a larger floorY and often a later call.
 */
#include "LobbyRoom.h"

#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

namespace {

void Wall(Canvas& canvas) {
    canvas.Rect(0, 0, kRoomWidth, kRoomFloor, 0, Paint::Fill(p::kWallWarm));
    // Soft stripes, and a wainscot of lilac along the bottom of the wall.
    for (double x = 60; x < kRoomWidth; x += 160)
        canvas.Rect(x, 0, 56, kRoomFloor, 0, Paint::Fill(p::kPeach, 0.22));
    // The lilac covers the lower part of the stripes, which run the full height of the wall, so it
    // has to come after them. It spans y 560 to 770.
    canvas.Rect(0, 560, kRoomWidth, kRoomFloor - 560, 0, Paint::Fill(p::kWallLilac));
    canvas.Rect(0, 552, kRoomWidth, 14, 0, Paint::Fill(p::kWoodPale));
    canvas.Rect(0, kRoomFloor - 16, kRoomWidth, 16, 0, Paint::Fill(p::kCream));
}

void Floor(Canvas& canvas) {
    canvas.Rect(0, kRoomFloor, kRoomWidth, kRoomHeight - kRoomFloor, 0, Paint::Fill(p::kWoodPale));
    // The gaps between the boards grow toward the viewer, 30, 40, 52, 64 and 76 px counted from
    // the floor's edge at 770, which gives the flat floor its depth.
    for (double y : {800.0, 840.0, 892.0, 956.0, 1032.0}) {
        canvas.Line({0, y}, {static_cast<double>(kRoomWidth), y}, Paint::Stroke(p::kWood, 2.5));
    }
}

// A string of her stars across the wall.
void StarGarland(Canvas& canvas, double fromX, double toX, double y, double sag) {
    const double midX = (fromX + toX) / 2;
    // A quadratic curve passes halfway between its ends and its control point, so the control
    // point hangs at twice the sag. With y 36 and sag 34 it lies at 104 and the string's lowest
    // point is 70.
    canvas.Path(PathData().M(fromX, y).Q(midX, y + sag * 2, toX, y), Paint::Stroke(p::kInkSoft, 3));
    const int stars = 9;
    // Both ends get a star, so nine steps make ten stars. The two formulas evaluate the string's
    // own curve at t; a change to the path must be repeated here or the stars leave the string.
    for (int i = 0; i <= stars; ++i) {
        const double t = static_cast<double>(i) / stars;
        const double x = (1 - t) * (1 - t) * fromX + 2 * t * (1 - t) * midX + t * t * toX;
        const double sy = (1 - t) * (1 - t) * y + 2 * t * (1 - t) * (y + sag * 2) + t * t * y;
        DrawStar(canvas, x, sy + 16, i % 2 == 0 ? 18 : 13, i % 3 == 1 ? p::kLilacPale : p::kStarGold,
                 i % 3 == 1 ? p::kLilac : p::kStarGoldEdge, i * 11.0);
    }
}

void Sofa(Canvas& canvas, double left, double width, double floorY) {
    const double right = left + width;
    // Feet, back, seat, arms, then her cushions.
    for (double x : {left + 50, right - 70}) canvas.Rect(x, floorY - 26, 20, 30, 6, Inked(p::kWoodShade));
    // The back reaches down to floorY - 100 and the seat starts at floorY - 150, so the seat hides
    // the back's lower edge. Both are inset 30 px, and the 86 px arms then cover their ends.
    canvas.Rect(left + 30, floorY - 300, width - 60, 200, 60, Inked(p::kLilac));
    canvas.Rect(left + 30, floorY - 150, width - 60, 126, 30, Inked(p::kLilacPale));
    canvas.Line({left + 40 + (width - 80) / 2, floorY - 146}, {left + 40 + (width - 80) / 2, floorY - 40},
                Paint::Stroke(p::kLilac, 3));
    for (double x : {left, right - 86}) {
        canvas.Rect(x, floorY - 210, 86, 190, 40, Inked(p::kLilacDeep));
        canvas.Line({x + 20, floorY - 184}, {x + 66, floorY - 184}, Paint::Stroke(p::kWhite, 3, 0.5));
    }
    DrawCushion(canvas, left + 190, floorY - 140, 0.95, p::kPeach);
    DrawCushion(canvas, right - 200, floorY - 140, 0.9, p::kNoticeMint);
    DrawStar(canvas, right - 200, floorY - 176, 12, p::kStarGold, p::kStarGoldEdge);
}

void SideTable(Canvas& canvas, double x, double floorY) {
    canvas.Rect(x - 10, floorY - 170, 20, 170, 6, Inked(p::kWoodShade));
    canvas.Ellipse(x, floorY - 4, 50, 12, Inked(p::kWood));
    canvas.Ellipse(x, floorY - 176, 78, 18, Inked(p::kWood));
    DrawMug(canvas, x + 36, floorY - 182, 1.1, p::kErrorPink, true);
    DrawDeskLamp(canvas, x - 26, floorY - 186, 1.1, true);
}

void HerCorner(Canvas& canvas) {
    DrawWindow(canvas, 160, 150, 360, 280, p::kSkyDay, p::kSkyDayLow, p::kLilac);
    DrawCloud(canvas, 270, 240, 0.45);
    DrawCloud(canvas, 420, 330, 0.35);
    DrawPictureFrame(canvas, 700, 170, 170, 124);
    DrawShelf(canvas, 620, 390, 300);
    canvas.Ellipse(640, 930, 400, 60, Paint::Fill(p::kPeach));
    canvas.Ellipse(640, 930, 360, 46, Paint::Stroke(p::kWhite, 4, 0.6));
    Sofa(canvas, 360, 560, 900);
    SideTable(canvas, 250, 890);
    DrawPlant(canvas, 110, 900, 1.5);
}

void Middle(Canvas& canvas) {
    DrawWindow(canvas, 1420, 130, 360, 320, p::kSkyDay, p::kSkyDayLow, p::kPeach);
    DrawSun(canvas, 1690, 216, 32);
    DrawCloud(canvas, 1510, 256, 0.5);
    StarGarland(canvas, 960, 1900, 36, 34);
    DrawHangingLamp(canvas, 1260, 60, 1.2, true);
    canvas.Ellipse(1340, 985, 420, 56, Paint::Fill(p::kLilacPale));
    canvas.Ellipse(1340, 985, 380, 42, Paint::Stroke(p::kWhite, 4, 0.7));
    // No figure is painted here, just the shadow under the spot the header reserves for her, so it
    // follows kHerX and kHerFeet.
    DrawShadow(canvas, kHerX, kHerFeet + 2, 170);
}

void Bone(Canvas& canvas, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale, -12));
    canvas.Rect(-24, -6, 48, 12, 6, Inked(p::kCream, 2.5));
    for (double side : {-1.0, 1.0}) {
        canvas.Circle(side * 26, -6, 8, Inked(p::kCream, 2.5));
        canvas.Circle(side * 26, 6, 8, Inked(p::kCream, 2.5));
    }
}

void Paw(Canvas& canvas, double x, double y, double scale, double degrees) {
    Group group(canvas, Place(x, y, scale, degrees));
    canvas.Ellipse(0, 8, 14, 12, Paint::Fill(p::kErrorPink, 0.55));
    for (const Point toe : {Point{-16, -8}, Point{-6, -18}, Point{6, -18}, Point{16, -8}}) {
        // The paint is translucent, so overlapping shapes would show darker spots; the toes are
        // spaced to clear one another and the pad.
        canvas.Ellipse(toe.x, toe.y, 5.5, 7, Paint::Fill(p::kErrorPink, 0.55));
    }
}

void PetBed(Canvas& canvas, double x, double floorY) {
    DrawShadow(canvas, x, floorY + 6, 400);
    // This ellipse serves as the back rim. The front rim is a separate path painted after the
    // cushion, starting and ending at the ellipse's widest points, 190 px either side of x, so the
    // cushion seems to sit inside.
    canvas.Ellipse(x, floorY - 40, 190, 66, Inked(p::kPeachDeep, 4));
    canvas.Ellipse(x, floorY - 52, 150, 40, Inked(p::kCream, 3));
    canvas.Path(PathData().M(x - 150, floorY - 50).Q(x, floorY - 4, x + 150, floorY - 50),
                Paint::Stroke(p::kPeach, 5));
    // The front rim, lower, so the bed looks like a basket to climb into.
    canvas.Path(PathData()
                    .M(x - 190, floorY - 40)
                    .Q(x - 180, floorY + 20, x, floorY + 26)
                    .Q(x + 180, floorY + 20, x + 190, floorY - 40)
                    .Q(x, floorY - 6, x - 190, floorY - 40)
                    .Z(),
                Inked(p::kPeachDeep, 4));
    for (double dx : {-110.0, -40.0, 40.0, 110.0}) {
        canvas.Line({x + dx, floorY - 10}, {x + dx * 1.05, floorY + 14}, Paint::Stroke(p::kWoodShade, 3));
    }
}

void Bowl(Canvas& canvas, double x, double floorY) {
    canvas.Path(
        PathData().M(x - 56, floorY - 40).L(x + 56, floorY - 40).L(x + 44, floorY).L(x - 44, floorY).Z(),
        Inked(p::kInfoBlue));
    canvas.Ellipse(x, floorY - 40, 56, 10, Inked(p::kCocoa, 2.5));
    for (double dx : {-24.0, -4.0, 18.0}) canvas.Circle(x + dx, floorY - 44, 7, Inked(p::kBread, 2));
    // Scaled by 0.8, the print reaches from floorY - 38 to floorY - 2 and so fits the bowl's 40 px
    // height.
    Paw(canvas, x, floorY - 18, 0.8, 0);
}

void PetCorner(Canvas& canvas) {
    // A frame for the pet's portrait, empty until one moves in, and paw prints on the wall.
    canvas.Rect(1830, 190, 200, 170, 16, Inked(p::kWood, 3));
    canvas.Rect(1846, 206, 168, 138, 10, Paint::Fill(p::kLilacPale));
    Paw(canvas, 1930, 282, 1.5, 0);
    for (int i = 0; i < 4; ++i) Paw(canvas, 2190 + i * 70, 480 - i * 60, 0.9, 20);
    DrawShelf(canvas, 2200, 240, 260);
    canvas.Circle(2410, 210, 22, Inked(p::kErrorPink));
    canvas.Path(PathData().M(2390, 202).Q(2410, 216, 2430, 202), Paint::Stroke(p::kWhite, 4));
    PetBed(canvas, 1900, 930);
    Bowl(canvas, 2180, 960);
    // Toys: a ball and a bone beside the bed.
    canvas.Circle(1650, 962, 26, Inked(p::kStarGold));
    canvas.Path(PathData().M(1628, 954).Q(1650, 970, 1672, 954), Paint::Stroke(p::kErrorPink, 5));
    Bone(canvas, 2080, 1020, 1.1);
    DrawPlant(canvas, 2480, 900, 1.7);
}

}  // namespace

std::string DrawLobbyRoom() {
    Canvas canvas(kRoomWidth, kRoomHeight);
    Wall(canvas);
    Floor(canvas);
    HerCorner(canvas);
    Middle(canvas);
    PetCorner(canvas);
    return canvas.Finish();
}

}  // namespace artgen
