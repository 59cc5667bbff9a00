// Props out of doors: plants, weather marks and animals.

#include <cmath>
#include <numbers>

#include "Ink.h"
#include "Props.h"

namespace artgen {
namespace p = palette;

void DrawTree(Canvas& canvas, double x, double groundY, double scale, std::string_view leaves,
              std::string_view leavesShade) {
    Group group(canvas, Place(x, groundY, scale));
    canvas.Path(PathData().M(-16, 0).Q(-10, -60, -12, -120).L(12, -120).Q(10, -60, 18, 0).Z(),
                Inked(p::kBark));
    // The branch starts inside the trunk and ends at (-34, -118), where the crown drawn later
    // hides its tip.
    canvas.Path(PathData().M(-2, -86).Q(-20, -110, -34, -118), Paint::Stroke(p::kInk, 11));
    canvas.Path(PathData().M(-2, -86).Q(-20, -110, -34, -118), Paint::Stroke(p::kBark, 6));
    // The crown: overlapping rounds, outlined once underneath so the inner edges stay hidden.
    const double blobs[][3] = {
        {-60, -150, 50}, {0, -190, 64}, {58, -150, 52}, {-30, -120, 44}, {32, -118, 46}};
    for (const auto& blob : blobs) canvas.Circle(blob[0], blob[1], blob[2] + 3, Paint::Fill(p::kInk));
    // Each layer is finished for all rounds before the next starts; otherwise the shade of one
    // round would cover the leaves of its neighbour.
    for (const auto& blob : blobs) canvas.Circle(blob[0], blob[1], blob[2], Paint::Fill(leavesShade));
    // The lighter round is 10 smaller and moved by (-6, -8), a distance of exactly 10. It
    // therefore touches the darker round at the upper left and leaves a crescent of shade up to 20
    // wide at the lower right, as if lit from the upper left.
    for (const auto& blob : blobs) canvas.Circle(blob[0] - 6, blob[1] - 8, blob[2] - 10, Paint::Fill(leaves));
    canvas.Circle(-20, -214, 16, Paint::Fill(p::kWhite, 0.25));
}

void DrawBush(Canvas& canvas, double x, double groundY, double scale, std::string_view color) {
    Group group(canvas, Place(x, groundY, scale));
    const double blobs[][3] = {{-34, -22, 26}, {0, -34, 34}, {34, -22, 26}};
    for (const auto& blob : blobs) canvas.Circle(blob[0], blob[1], blob[2] + 3, Paint::Fill(p::kInk));
    // The block fills the dips between the rounds near the ground. It is ink first, and the
    // coloured block further down is 3 smaller at the sides and bottom to leave an outline there.
    canvas.Rect(-60, -24, 120, 24, 0, Paint::Fill(p::kInk));
    for (const auto& blob : blobs) canvas.Circle(blob[0], blob[1], blob[2], Paint::Fill(color));
    // Starts at the same height as the ink block, -24, so no dark line crosses the bush.
    canvas.Rect(-57, -24, 114, 21, 0, Paint::Fill(color));
    canvas.Circle(-8, -46, 10, Paint::Fill(p::kWhite, 0.25));
}

void DrawFlower(Canvas& canvas, double x, double groundY, double scale, std::string_view petals) {
    Group group(canvas, Place(x, groundY, scale));
    canvas.Path(PathData().M(0, 0).Q(-4, -20, 0, -40), Paint::Stroke(p::kLeaf, 4));
    canvas.Path(PathData().M(0, -14).Q(10, -24, 16, -18).Q(10, -10, 0, -14).Z(), Paint::Fill(p::kLeaf));
    // Five petals, 72 degrees apart, sit 8 units from the centre at (0, -44). The first is
    // straight to the right at (8, -44), the second at about (2.5, -36.4). Neighbours are 9.4
    // apart with a radius of 7, so they overlap and leave no gaps.
    for (int i = 0; i < 5; ++i) {
        const double angle = i * 2 * std::numbers::pi / 5;
        canvas.Circle(std::cos(angle) * 8, -44 + std::sin(angle) * 8, 7, Inked(petals, 2));
    }
    // Drawn last to cover the middle, where the petals' outlines and the top of the stem run
    // together.
    canvas.Circle(0, -44, 5, Inked(p::kStarGold, 2));
}

void DrawButterfly(Canvas& canvas, double x, double y, double scale, std::string_view wings) {
    Group group(canvas, Place(x, y, scale));
    canvas.Ellipse(-10, -6, 10, 8, Inked(wings, 2));
    canvas.Ellipse(10, -6, 10, 8, Inked(wings, 2));
    canvas.Ellipse(-8, 8, 7, 6, Inked(wings, 2));
    canvas.Ellipse(8, 8, 7, 6, Inked(wings, 2));
    // The wings meet at x = 0, and the body line drawn over them hides the seam.
    canvas.Line({0, -10}, {0, 14}, InkLine(3));
    canvas.Path(PathData().M(0, -10).Q(-3, -18, -7, -20), InkLine(1.6));
    canvas.Path(PathData().M(0, -10).Q(3, -18, 7, -20), InkLine(1.6));
}

void DrawRainbow(Canvas& canvas, double x, double groundY, double radius, double opacity) {
    // The opacity belongs to the group, so the bands are blended together first and faded as one
    // picture. Fading each band by itself would show a stripe wherever two overlap.
    Group group(canvas, "", opacity);
    double r = radius;
    for (std::string_view band : p::kRainbow) {
        // A half circle from left to right; the sweep flag set to true takes it over the top
        // rather than below the ground.
        canvas.Path(PathData().M(x - r, groundY).A(r, r, 0, false, true, x + r, groundY),
                    Paint::Stroke(band, 16));
        // Bands are 16 wide but only 15 apart, so each covers 1 unit of the one before and no
        // background shows between them. With radius 200 the first three run at 200, 185 and 170.
        // The radius must be large enough to stay positive through the last band.
        r -= 15;
    }
}

void DrawPuddle(Canvas& canvas, double x, double y, double width) {
    // All sizes are shares of the width and y is the middle. A width of 100 gives a puddle 100 by
    // 24, with a gleam 40 by 6 at the upper left and a ripple ring 60 by 14 at the lower right.
    canvas.Ellipse(x, y, width / 2, width * 0.12, Paint::Fill(p::kPuddle));
    canvas.Ellipse(x - width * 0.12, y - width * 0.02, width * 0.2, width * 0.03,
                   Paint::Fill(p::kWhite, 0.6));
    canvas.Ellipse(x + width * 0.1, y + width * 0.02, width * 0.3, width * 0.07,
                   Paint::Stroke(p::kWhite, 2, 0.7));
}

void DrawFence(Canvas& canvas, double fromX, double toX, double groundY, std::string_view color) {
    // Expects fromX to be left of toX, since the rails take their width from the difference. The
    // rails go first so that the pickets stand in front of them.
    canvas.Rect(fromX, groundY - 62, toX - fromX, 12, 6, Inked(color, 2.5));
    canvas.Rect(fromX, groundY - 32, toX - fromX, 12, 6, Inked(color, 2.5));
    // Pickets are 20 wide and start every 46, which leaves gaps of 26. From 0 to 200 they start at
    // 10, 56, 102 and 148. A picket may start just short of toX - 10, so the last can reach up to
    // 10 past the rails.
    for (double x = fromX + 10; x < toX - 10; x += 46) {
        canvas.Path(PathData()
                        .M(x, groundY)
                        .L(x, groundY - 80)
                        .L(x + 10, groundY - 92)
                        .L(x + 20, groundY - 80)
                        .L(x + 20, groundY)
                        .Z(),
                    Inked(color, 2.5));
    }
}

void DrawFruit(Canvas& canvas, int kind, double x, double y, double scale) {
    Group group(canvas, Place(x, y, scale));
    // Callers can pass a running index: 7 gives an orange, just like 1. The index should not be
    // negative, because the remainder then is negative or zero, and a negative one matches no case
    // and draws nothing.
    switch (kind % 6) {
        case 0:  // apple
            // The two sides mirror each other, with the right one traced upwards and its control
            // points in reverse order. A change on one side has to be made on the other.
            canvas.Path(PathData()
                            .M(0, -12)
                            .C(-22, -24, -26, 6, -8, 16)
                            .Q(0, 20, 8, 16)
                            .C(26, 6, 22, -24, 0, -12)
                            .Z(),
                        Inked(p::kApple));
            canvas.Path(PathData().M(0, -12).Q(-1, -20, 3, -24), InkLine(2.6));
            canvas.Path(PathData().M(2, -20).Q(12, -28, 16, -18).Q(8, -14, 2, -20).Z(), Inked(p::kLeaf, 2));
            canvas.Circle(-9, -4, 3.5, Paint::Fill(p::kWhite, 0.7));
            break;
        case 1:  // orange
            canvas.Circle(0, 0, 17, Inked(p::kOrange));
            canvas.Circle(3, -14, 2, Paint::Fill(p::kLeaf));
            canvas.Path(PathData().M(3, -15).Q(10, -24, 16, -18).Q(10, -12, 3, -15).Z(), Inked(p::kLeaf, 2));
            canvas.Circle(-7, -6, 3.5, Paint::Fill(p::kWhite, 0.7));
            break;
        case 2:  // grapes
            for (const auto& g :
                 {Point{-9, -8}, Point{3, -10}, Point{15, -8}, Point{-4, 3}, Point{9, 3}, Point{2, 14}}) {
                // All grapes move 3 to the left, so the top row lands at -12, 0 and 12. The list
                // goes from top to bottom, so lower grapes lie in front of upper ones.
                canvas.Circle(g.x - 3, g.y, 7.5, Inked(p::kGrape, 2));
            }
            canvas.Path(PathData().M(0, -16).Q(2, -24, 8, -26), InkLine(2.6));
            break;
        case 3:  // strawberry
            canvas.Path(
                PathData().M(-15, -8).C(-16, 8, -4, 18, 0, 20).C(4, 18, 16, 8, 15, -8).Q(0, -14, -15, -8).Z(),
                Inked(p::kStrawberry));
            // The leafy cap comes after the berry and covers its upper edge; the two points at -16
            // stand out above it.
            canvas.Path(PathData().M(-12, -9).L(-6, -16).L(0, -10).L(6, -16).L(12, -9).Q(0, -4, -12, -9).Z(),
                        Inked(p::kLeaf, 2));
            for (const auto& s : {Point{-7, 0}, Point{5, -1}, Point{-1, 8}, Point{7, 8}, Point{-6, 10}}) {
                canvas.Ellipse(s.x, s.y, 1.2, 2, Paint::Fill(p::kStarGold));
            }
            break;
        case 4:  // pear
            // The narrow neck comes from the control points at 8 near the top, the round belly
            // from those at 20 lower down. Left and right are mirror images.
            canvas.Path(PathData()
                            .M(0, -18)
                            .C(-8, -18, -8, -6, -12, 0)
                            .C(-20, 12, -10, 20, 0, 20)
                            .C(10, 20, 20, 12, 12, 0)
                            .C(8, -6, 8, -18, 0, -18)
                            .Z(),
                        Inked(p::kPear));
            canvas.Path(PathData().M(0, -18).Q(0, -24, 4, -27), InkLine(2.6));
            canvas.Circle(-6, 4, 3, Paint::Fill(p::kWhite, 0.6));
            break;
        case 5:  // cherries
            // Both stems are one line: up from the left cherry to the joint at (4, -22) and down
            // to the right one. The cherries are drawn afterwards and cover its ends.
            canvas.Path(PathData().M(-8, 6).Q(-6, -12, 4, -22).Q(6, -8, 10, 8), InkLine(2.6));
            canvas.Circle(-8, 8, 9, Inked(p::kApple));
            canvas.Circle(10, 10, 9, Inked(p::kApple));
            canvas.Circle(-11, 5, 2.5, Paint::Fill(p::kWhite, 0.7));
            break;
    }
}

void DrawDog(Canvas& canvas, double x, double groundY, double scale, bool happy) {
    Group group(canvas, Place(x, groundY, scale));
    // Sitting, facing us: body, front paws, head with floppy ears.
    canvas.Path(PathData().M(-14, -6).Q(8, 2, 26, -20).Q(36, -10, 30, 0).Q(18, -2, 10, 0).Z(),
                Inked(p::kFur));
    canvas.Path(PathData().M(-30, 0).C(-34, -40, -22, -62, 0, -62).C(22, -62, 34, -40, 30, 0).Z(),
                Inked(p::kFur));
    canvas.Ellipse(0, -24, 14, 20, Paint::Fill(p::kCream));
    canvas.Ellipse(-12, -2, 9, 6, Inked(p::kCream));
    canvas.Ellipse(12, -2, 9, 6, Inked(p::kCream));
    canvas.Path(PathData().M(-10, -60).L(10, -60), InkLine(1));
    // The head reaches down to -54 and the body up to -62, so they overlap by 8 and there is no
    // gap at the neck.
    canvas.Circle(0, -86, 32, Inked(p::kFur));
    canvas.Path(PathData().M(-26, -104).C(-46, -104, -48, -74, -36, -64).Q(-26, -74, -24, -96).Z(),
                Inked(p::kFurShade));
    canvas.Path(PathData().M(26, -104).C(46, -104, 48, -74, 36, -64).Q(26, -74, 24, -96).Z(),
                Inked(p::kFurShade));
    canvas.Ellipse(0, -74, 16, 12, Paint::Fill(p::kCream));
    // Only eyes and mouth depend on the mood. A happy dog has eyes closed in upward arcs and an
    // open mouth; otherwise the eyes are round and there is no mouth.
    if (happy) {
        canvas.Path(PathData().M(-17, -88).Q(-11, -95, -5, -88), InkLine(3));
        canvas.Path(PathData().M(5, -88).Q(11, -95, 17, -88), InkLine(3));
        canvas.Path(PathData().M(-6, -70).Q(0, -60, 6, -70).Z(), Inked(p::kMouth, 2));
    } else {
        canvas.Circle(-11, -88, 4, Paint::Fill(p::kInk));
        canvas.Circle(11, -88, 4, Paint::Fill(p::kInk));
        // Both glints are shifted the same way, 1 left and 1.5 up, not mirrored, so the light
        // seems to come from one side.
        canvas.Circle(-12, -89.5, 1.4, Paint::Fill(p::kWhite));
        canvas.Circle(10, -89.5, 1.4, Paint::Fill(p::kWhite));
    }
    canvas.Ellipse(0, -77, 5, 3.5, Paint::Fill(p::kInk));
    canvas.Ellipse(-20, -76, 5, 3, Paint::Fill(p::kBlush, 0.7));
    canvas.Ellipse(20, -76, 5, 3, Paint::Fill(p::kBlush, 0.7));
    // The collar goes on after head and body because it covers the line where they meet. Its
    // middle hangs to -53, right behind the tag.
    canvas.Path(PathData().M(-14, -56).Q(0, -50, 14, -56), Paint::Stroke(p::kErrorPink, 5));
    canvas.Circle(0, -52, 4, Inked(p::kStarGold, 1.5));
}

void DrawBee(Canvas& canvas, double x, double y, double scale, double degrees) {
    Group group(canvas, Place(x, y, scale, degrees));
    // The wings are slightly see-through and drawn before the body, which covers their lower ends.
    canvas.Ellipse(-5, -14, 8, 11, Paint::Outlined(p::kWhite, p::kInk, 2, 0.9));
    canvas.Ellipse(7, -14, 8, 11, Paint::Outlined(p::kWhite, p::kInk, 2, 0.9));
    canvas.Ellipse(0, 0, 16, 12, Inked(p::kBee, 2.5));
    canvas.Path(PathData().M(-4, -11).Q(-7, 0, -4, 11), Paint::Stroke(p::kInk, 4));
    canvas.Path(PathData().M(5, -11).Q(2, 0, 5, 11), Paint::Stroke(p::kInk, 4));
    // The sting is on the right and the eye on the left, which makes left the direction of flight
    // before any turning.
    canvas.Path(PathData().M(16, 0).L(22, 1).L(16, 3), InkLine(2));
    canvas.Circle(-10, -2, 2, Paint::Fill(p::kInk));
}

void DrawCat(Canvas& canvas, double x, double groundY, double scale, bool sleeping) {
    Group group(canvas, Place(x, groundY, scale));
    // The two poses share only the placement and the colours. The sleeping one lies with its head
    // to the left, is drawn in full here and returns before the sitting one.
    if (sleeping) {
        // Curled up in a loaf, tail round the front.
        canvas.Path(PathData().M(-46, 0).C(-50, -40, 40, -46, 48, 0).Z(), Inked(p::kCatGrey));
        canvas.Circle(-28, -24, 22, Inked(p::kCatGrey));
        canvas.Path(PathData().M(-44, -38).L(-42, -56).L(-30, -44).Z(), Inked(p::kCatGrey, 2.5));
        canvas.Path(PathData().M(-22, -46).L(-12, -58).L(-10, -40).Z(), Inked(p::kCatGrey, 2.5));
        canvas.Path(PathData().M(-38, -24).Q(-34, -20, -30, -24), InkLine(2.4));
        canvas.Path(PathData().M(-24, -22).Q(-20, -18, -16, -22), InkLine(2.4));
        canvas.Ellipse(-40, -16, 4, 2.5, Paint::Fill(p::kBlush, 0.8));
        // Drawn after body and head so that the tail lies in front. It is the one part well below
        // the ground line: its outline reaches about 15 units under groundY, which matters when
        // the cat lies on a cushion or ledge.
        canvas.Path(PathData().M(44, -2).Q(40, 10, 0, 8).Q(-20, 8, -26, 2), Paint::Stroke(p::kInk, 13));
        canvas.Path(PathData().M(44, -2).Q(40, 10, 0, 8).Q(-20, 8, -26, 2), Paint::Stroke(p::kCatGrey, 8));
        canvas.Path(PathData().M(6, -30).Q(12, -22, 6, -14), Paint::Stroke(p::kInkSoft, 2));
        canvas.Path(PathData().M(20, -28).Q(26, -20, 20, -12), Paint::Stroke(p::kInkSoft, 2));
        return;
    }
    // The sitting cat is symmetrical about x = 0 and about 84 units tall to the ear tips, against
    // 58 when asleep.
    canvas.Path(PathData().M(-24, 0).C(-28, -44, 28, -44, 24, 0).Z(), Inked(p::kCatGrey));
    canvas.Circle(0, -52, 24, Inked(p::kCatGrey));
    canvas.Path(PathData().M(-20, -64).L(-18, -84).L(-4, -72).Z(), Inked(p::kCatGrey, 2.5));
    canvas.Path(PathData().M(20, -64).L(18, -84).L(4, -72).Z(), Inked(p::kCatGrey, 2.5));
    canvas.Circle(-9, -54, 3, Paint::Fill(p::kInk));
    canvas.Circle(9, -54, 3, Paint::Fill(p::kInk));
    // Two small curves meet at (0, -44) and form the mouth, like a flat w.
    canvas.Path(PathData().M(-4, -44).Q(0, -40, 0, -44).Q(0, -40, 4, -44), InkLine(2));
}

}  // namespace artgen
