/*
 * Draws a character on a Canvas as stacked vector shapes, either as a whole posed figure or as a
 * head alone. Later shapes cover earlier ones, so the order of calls is the depth order: back
 * hair, legs, skirt, torso, scarf, arms, face, brows, front hair, headwear. A Look supplies
 * colours and hair style, while poses and expressions pick fixed coordinates in switches. The body
 * is drawn in local units and placed by one transform, which HandPosition repeats as arithmetic so
 * that props can meet the hand. Most paired parts are one shape mirrored by the sign of x.
 */
#include "Character.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Palette.h"

namespace artgen {
namespace p = palette;

// The figure is drawn in its own units: face centre at (0, 0), face 96 wide, shoulders at
// y 58, waist 118, feet on the ground at kFeet when standing.
namespace {

// A stroke is centred on its path, so half of this lies outside the shape: the face path is 96
// wide and comes out 99 wide.
constexpr double kOutline = 3;
constexpr double kStandingFeet = 188;
constexpr double kSittingFeet = 168;
constexpr double kJumpingFeet = 180;
constexpr double kWaist = 118;
constexpr double kNeck = 44;  // the head tilts about this point

// Gives the local y that lands on figure.y. The values follow the shoes in DrawLegs: a standing
// foot at 180 puts the shoe's centre at 182 and its sole at 188.5, and a sitting foot at 160 gives
// 168.5. Move the feet there and these constants must follow. A jumping figure is not lifted by
// its line; height off the ground has to come from figure.y.
double FeetLine(BodyPose body) {
    switch (body) {
        case BodyPose::Standing:
        case BodyPose::Running:
            return kStandingFeet;
        case BodyPose::Sitting:
            return kSittingFeet;
        case BodyPose::Jumping:
            return kJumpingFeet;
        case BodyPose::UpperBody:
            return kWaist;
    }
    return kStandingFeet;
}

Paint Outlined(std::string_view fill) { return Paint::Outlined(fill, p::kInk, kOutline); }

// Shoulder, elbow and hand of the left arm for a pose.
struct ArmPoints {
    Point shoulder, elbow, hand;
};

// Every pose starts at the same shoulder, so the sleeve stays joined to the torso whatever the
// elbow and hand do. DrawArm and HandPosition both read these points, so a changed hand moves its
// prop as well.
ArmPoints LeftArm(ArmPose pose) {
    switch (pose) {
        case ArmPose::Down:
            return {{-29, 60}, {-40, 86}, {-43, 110}};
        case ArmPose::Wave:
            return {{-29, 60}, {-60, 52}, {-82, 22}};
        case ArmPose::Cheer:
            return {{-29, 60}, {-60, 38}, {-78, -8}};
        case ArmPose::HoldFront:
            return {{-29, 60}, {-40, 88}, {-15, 98}};
        case ArmPose::HoldChest:
            return {{-29, 60}, {-38, 86}, {-10, 80}};
        case ArmPose::Reach:
            return {{-29, 60}, {-56, 70}, {-82, 66}};
        case ArmPose::HoldUp:
            return {{-29, 60}, {-46, 88}, {-40, 66}};
    }
    // No named pose gets here; a value outside the enum would put all three points at the origin.
    return {};
}

// Mirrors the left arm by negating x: the Wave hand at (-82, 22) becomes (82, 22) on the right.
ArmPoints Arm(ArmPose pose, Side side) {
    ArmPoints points = LeftArm(pose);
    if (side == Side::Right) {
        points.shoulder.x = -points.shoulder.x;
        points.elbow.x = -points.elbow.x;
        points.hand.x = -points.hand.x;
    }
    return points;
}

// SVG applies the rightmost transform first, so the feet line is moved to y 0 before scaling and
// placing. In the other order the shift would not be scaled, and figures would leave the ground as
// their scale changed.
std::string FigureTransform(const Figure& figure) {
    return Place(figure.x, figure.y, figure.scale) + ' ' + Translate(0, -FeetLine(figure.body));
}

// The same mapping as FigureTransform, done on one point; the two must change together. With x
// 150, y 660, scale 2.05 and standing, the local point (82, 22) gives x 150 + 168.1 = 318.1 and y
// 660 - 340.3 = 319.7.
Point ToPicture(const Figure& figure, Point local) {
    return {figure.x + figure.scale * local.x, figure.y + figure.scale * (local.y - FeetLine(figure.body))};
}

// ---- Hair ----

PathData BackHairLong(double bottom) {
    PathData d;
    d.M(0, -62).C(-40, -62, -64, -36, -64, 0);
    // The control points sit at fractions of bottom, so the sides stretch smoothly with the length
    // instead of kinking at a fixed height.
    d.C(-64, bottom * 0.35, -69, bottom * 0.7, -62, bottom - 6);
    // The lock tips dip past bottom: a quadratic curve goes halfway to its control point, so from
    // bottom - 2 with a control at bottom + 10 it reaches bottom + 4. Leave that margin when
    // cropping.
    d.Q(-56, bottom + 8, -46, bottom - 2).Q(-39, bottom + 10, -28, bottom - 2);
    d.L(28, bottom - 2).Q(39, bottom + 10, 46, bottom - 2).Q(56, bottom + 8, 62, bottom - 6);
    d.C(69, bottom * 0.7, 64, bottom * 0.35, 64, 0);
    d.C(64, -36, 40, -62, 0, -62).Z();
    return d;
}

// Narrower than the long shape, 61 to a side instead of 64, with the ends curling in to 52 at the
// bottom.
PathData BackHairShort(double bottom) {
    PathData d;
    d.M(0, -61).C(-38, -61, -61, -36, -61, 0);
    d.C(-61, 20, -60, bottom - 10, -52, bottom).Q(-40, bottom + 4, -30, bottom - 4);
    d.L(30, bottom - 4).Q(40, bottom + 4, 52, bottom);
    d.C(60, bottom - 10, 61, 20, 61, 0).C(61, -36, 38, -61, 0, -61).Z();
    return d;
}

// hairBottom matters for long hair alone; Bob ends at 42 and TwinBuns at 30 whatever is passed.
// The buns go first so that the hair mass overlaps their inner edge.
void DrawBackHair(Canvas& canvas, const Look& look, double hairBottom) {
    if (look.hair == HairStyle::TwinBuns) {
        for (double side : {-1.0, 1.0}) {
            canvas.Circle(side * 46, -46, 21, Outlined(look.hairColor));
            canvas.Path(PathData().M(side * 36, -58).Q(side * 52, -62, side * 58, -46),
                        Paint::Stroke(look.hairShade, 3));
        }
    }
    const PathData shape = look.hair == HairStyle::Long
                               ? BackHairLong(hairBottom)
                               : BackHairShort(look.hair == HairStyle::Bob ? 42 : 30);
    // Filled with the shade colour, so the side locks and bangs, painted later in the main colour,
    // stand out against it.
    canvas.Path(shape, Outlined(look.hairShade));
    // The strands start at y 20 and need room to run. DrawFigure passes 136 and gets them, ending
    // at y 128; the default 70 of DrawHead does not.
    if (look.hair == HairStyle::Long && hairBottom > 80) {
        for (double side : {-1.0, 1.0}) {
            canvas.Path(
                PathData().M(side * 58, 20).C(side * 62, 60, side * 60, 90, side * 54, hairBottom - 8),
                Paint::Stroke(look.hairColor, 3));
        }
    }
}

// All three bangs shapes run over the crown from x -56 to 56, then return along the fringe to
// close. That is 8 units past the face on both sides, so the skin's upper edge stays covered. This
// one ends in uneven points.
PathData BangsVelkie() {
    PathData d;
    d.M(-56, 10).C(-60, -44, -28, -63, 4, -61).C(36, -59, 60, -38, 56, 10);
    d.Q(52, -8, 42, -18).Q(40, -6, 31, -4);
    d.Q(30, -16, 20, -24).Q(16, -10, 6, -7);
    d.Q(4, -18, -6, -26).Q(-10, -12, -19, -7);
    d.Q(-22, -18, -30, -22).Q(-35, -9, -43, -5);
    d.Q(-46, -12, -49, -14).Z();
    return d;
}

// An even row of shallow scallops, for a straight-cut fringe.
PathData BangsMio() {
    PathData d;
    d.M(-56, 12).C(-60, -42, -30, -62, 0, -62).C(30, -62, 60, -42, 56, 12);
    d.Q(50, -4, 46, -8);
    d.Q(40, -2, 32, -6).Q(26, -1, 18, -6).Q(11, -1, 4, -6).Q(-3, -1, -10, -6);
    d.Q(-17, -1, -24, -6).Q(-31, -1, -38, -6).Q(-44, -2, -48, -8).Z();
    return d;
}

// Swept from a high parting near x 6 down to both sides, leaving more forehead open than the
// scalloped fringe.
PathData BangsHana() {
    PathData d;
    d.M(-56, 10).C(-60, -44, -28, -62, 0, -62).C(28, -62, 60, -44, 56, 10);
    d.Q(50, -8, 40, -14).C(30, -20, 18, -28, 6, -27);
    d.C(-8, -25, -22, -12, -30, -3).Q(-38, -12, -46, -12).Q(-52, -6, -56, 10).Z();
    return d;
}

void DrawSideLocks(Canvas& canvas, const Look& look) {
    // This is the y of the lock's tip, not a distance from its root. The inner edge turns at
    // length - 30, so a tip at 64 turns at 34.
    const double length = look.hair == HairStyle::Long ? 64 : look.hair == HairStyle::Bob ? 44 : 34;
    for (double side : {-1.0, 1.0}) {
        PathData d;
        d.M(side * 57, -8).C(side * 61, 18, side * 58, length - 18, side * 50, length);
        d.Q(side * 46, length - 16, side * 42, length - 30).C(side * 41, 16, side * 43, 4, side * 46, -6).Z();
        canvas.Path(d, Outlined(look.hairColor));
    }
}

// TwinBuns takes the last branch, and so would any style added to HairStyle without a case here.
void DrawFrontHair(Canvas& canvas, const Look& look, bool hatted) {
    const PathData bangs = look.hair == HairStyle::Long  ? BangsVelkie()
                           : look.hair == HairStyle::Bob ? BangsMio()
                                                         : BangsHana();
    canvas.Path(bangs, Outlined(look.hairColor));
    // A band of shine across the crown.
    canvas.Path(PathData().M(-34, -44).Q(-20, -53, -6, -55), Paint::Stroke(look.hairShine, 5));
    canvas.Path(PathData().M(6, -55).Q(20, -54, 30, -47), Paint::Stroke(look.hairShine, 5));
    // A few strands drawn into the bangs.
    canvas.Path(PathData().M(-14, -50).Q(-18, -30, -20, -14), Paint::Stroke(look.hairShade, 2));
    canvas.Path(PathData().M(14, -50).Q(16, -34, 18, -22), Paint::Stroke(look.hairShade, 2));
    DrawSideLocks(canvas, look);
    // The curl climbs to about y -78, while the beanie's crown stops near -65 and the sun hat's
    // near -74, so it would poke out above either. Headphones leave it visible.
    if (look.hair == HairStyle::Long && !hatted) {
        // Her cowlick: one curl on top.
        canvas.Path(PathData().M(2, -60).C(6, -84, 28, -82, 22, -68), Paint::Stroke(p::kInk, 7));
        // The same path again, narrower: 3.5 over 7 leaves an ink edge of 1.75 on both sides of an
        // open curve, which has no fill to outline. The headphone band, legs and sleeves are edged
        // the same way.
        canvas.Path(PathData().M(2, -60).C(6, -84, 28, -82, 22, -68), Paint::Stroke(look.hairColor, 3.5));
    }
}

// ---- Face ----

void DrawOpenEye(Canvas& canvas, const Look& look, double cx, double cy, double outward, double size) {
    // size scales the iris, pupil and highlights, but the lash keeps its width of 22, so a smaller
    // eye looks more widely opened beneath it.
    const double rx = 10 * size;
    const double ry = 13 * size;
    const std::string iris =
        canvas.LinearGradient({{0, look.eyeDeep}, {0.55, look.eyeColor}, {1, look.eyeLight}});
    canvas.Ellipse(cx, cy, rx, ry, Paint::Outlined(iris, look.eyeDeep, 1.5));
    canvas.Ellipse(cx, cy + 1.5 * size, 5 * size, 6.5 * size, Paint::Fill(look.eyeDeep));
    // The highlights are not mirrored by outward: both eyes catch the light from the upper left.
    canvas.Circle(cx - 3.5 * size, cy - 4.5 * size, 3.8 * size, Paint::Fill(p::kWhite));
    canvas.Circle(cx + 4 * size, cy + 5 * size, 1.9 * size, Paint::Fill(p::kWhite));
    // Upper lash, round over the iris, with a small flick outwards.
    canvas.Path(PathData().M(cx - 11, cy - 1).Q(cx, cy - ry * 1.9, cx + 11, cy - 1),
                Paint::Stroke(p::kInk, 3.2));
    // outward is -1 for the eye on the picture's left and 1 for the other, which turns the flick
    // away from the nose.
    canvas.Path(PathData().M(cx + outward * 10.5, cy - 4.5).L(cx + outward * 14.5, cy - 3),
                Paint::Stroke(p::kInk, 2.6));
}

// Normal, Smile, Shy and Angry share the plain open eye; brows, mouth and blush tell them apart. A
// new expression falls in with them unless it gets a case.
void DrawEye(Canvas& canvas, const Look& look, Expression expression, double cx, double cy, double outward) {
    const Paint line = Paint::Stroke(p::kInk, 3.5);
    switch (expression) {
        case Expression::Happy:
            canvas.Path(PathData().M(cx - 10, cy + 3).Q(cx, cy - 10, cx + 10, cy + 3), line);
            return;
        case Expression::Sleeping:
            canvas.Path(PathData().M(cx - 10, cy).Q(cx, cy + 8, cx + 10, cy), line);
            canvas.Path(PathData().M(cx + outward * 9, cy + 2).L(cx + outward * 13, cy + 5),
                        Paint::Stroke(p::kInk, 2));
            return;
        case Expression::Wink:
            if (outward > 0) {  // the eye on the picture's right winks
                canvas.Path(PathData().M(cx - 10, cy + 3).Q(cx, cy - 10, cx + 10, cy + 3), line);
                return;
            }
            DrawOpenEye(canvas, look, cx, cy, outward, 1);
            return;
        case Expression::Surprised:
            DrawOpenEye(canvas, look, cx, cy, outward, 0.85);
            return;
        case Expression::Sad:
            // One unit lower and slightly smaller, for a downcast look. The glasses do not follow
            // this shift.
            DrawOpenEye(canvas, look, cx, cy + 1, outward, 0.95);
            return;
        default:
            DrawOpenEye(canvas, look, cx, cy, outward, 1);
            return;
    }
}

// Brows exist for three expressions. Angry runs down towards the nose, from y -12 to -6, and Sad
// runs up towards it, from -7 to -13. With y growing downwards, swapping the numbers swaps the
// moods.
void DrawBrows(Canvas& canvas, Expression expression) {
    const Paint brow = Paint::Stroke(p::kInk, 2.8);
    for (double side : {-1.0, 1.0}) {
        const double inner = side * 11;
        const double outer = side * 28;
        switch (expression) {
            case Expression::Angry:
                canvas.Line({outer, -12}, {inner, -6}, brow);
                break;
            case Expression::Sad:
                canvas.Line({outer, -7}, {inner, -13}, brow);
                break;
            case Expression::Surprised:
                canvas.Path(PathData().M(outer, -13).Q((outer + inner) / 2, -19, inner, -14), brow);
                break;
            default:
                break;
        }
    }
}

// There is no default case, so an expression missing here leaves the face without a mouth.
void DrawMouth(Canvas& canvas, Expression expression) {
    const Paint line = Paint::Stroke(p::kInk, 2.6);
    switch (expression) {
        case Expression::Normal:
            canvas.Path(PathData().M(-4, 30).Q(0, 32.5, 4, 30), line);
            break;
        case Expression::Smile:
        case Expression::Wink:
            canvas.Path(PathData().M(-7, 28).Q(0, 35, 7, 28), line);
            break;
        case Expression::Happy:
            // Two curves between the same corners make the open mouth: the lower one sinks to y 34
            // and the upper one to 28.25, and the fill lies between them.
            canvas.Path(PathData().M(-8, 27).Q(0, 41, 8, 27).Q(0, 29.5, -8, 27).Z(),
                        Paint::Outlined(p::kMouth, p::kInk, 2.2));
            break;
        case Expression::Shy:
            canvas.Path(PathData().M(-5, 30).Q(-2.5, 27.5, 0, 30).Q(2.5, 32.5, 5, 30), line);
            break;
        case Expression::Surprised:
            canvas.Ellipse(0, 31, 4, 5, Paint::Outlined(p::kMouth, p::kInk, 2.2));
            break;
        case Expression::Sad:
            canvas.Path(PathData().M(-6, 32).Q(0, 27, 6, 32), line);
            break;
        case Expression::Angry:
            canvas.Path(PathData().M(-6, 32).Q(0, 28, 6, 32), line);
            break;
        case Expression::Sleeping:
            canvas.Ellipse(0, 31, 2.5, 2, Paint::Fill(p::kMouth));
            break;
    }
}

void DrawBlush(Canvas& canvas, Expression expression) {
    const bool shy = expression == Expression::Shy;
    for (double side : {-1.0, 1.0}) {
        canvas.Ellipse(side * 31, 24, shy ? 10 : 8, shy ? 5.5 : 4.5,
                       Paint::Fill(p::kBlush, shy ? 0.9 : 0.65));
        if (shy) {
            // Three short strokes on the cheek, 4 apart. They lean the same way on both cheeks,
            // since the offsets are added after mirroring.
            for (double step : {-4.0, 0.0, 4.0}) {
                canvas.Line({side * 31 + step - 1.5, 27}, {side * 31 + step + 1.5, 21},
                            Paint::Stroke(p::kMouth, 1.4));
            }
        }
    }
}

// Paints the skin first, since its fill would hide the features. Brows are left to DrawHeadParts,
// which adds them over the glasses and under the hair.
void DrawFace(Canvas& canvas, const Look& look, Expression expression) {
    PathData face;
    face.M(-48, 0)
        .C(-48, 30, -26, 50, 0, 50)
        .C(26, 50, 48, 30, 48, 0)
        .C(48, -30, 26, -44, 0, -44)
        .C(-26, -44, -48, -30, -48, 0);
    face.Z();
    canvas.Path(face, Outlined(p::kSkin));
    DrawBlush(canvas, expression);
    DrawEye(canvas, look, expression, -19, 10, -1);
    DrawEye(canvas, look, expression, 19, 10, 1);
    DrawMouth(canvas, expression);
    if (look.glasses) {
        const Paint rim = Paint::Stroke(p::kInk, 2.4);
        // The lenses share the eyes' centres (-19, 10) and (19, 10); move both together. With
        // radius 15 they end 4 short of the middle, where the bridge starts.
        canvas.Circle(-19, 10, 15, rim);
        canvas.Circle(19, 10, 15, rim);
        canvas.Path(PathData().M(-4, 8).Q(0, 5, 4, 8), rim);
    }
}

void DrawFlowerPin(Canvas& canvas, double cx, double cy) {
    for (int petal = 0; petal < 5; ++petal) {
        // Petals stand 72 degrees apart. The quarter turn taken off puts the first one straight
        // up, as y grows downwards: petal 0 is centred at (cx, cy - 6.5).
        const double angle = petal * 2 * std::numbers::pi / 5 - std::numbers::pi / 2;
        canvas.Circle(cx + 6.5 * std::cos(angle), cy + 6.5 * std::sin(angle), 5.5,
                      Paint::Outlined(p::kWhite, p::kDressRoseShade, 1.5));
    }
    // The petals stop 1 unit short of the centre, so this disc closes the gap and hides where they
    // overlap.
    canvas.Circle(cx, cy, 4, Paint::Fill(p::kStarGold));
}

// The extras are independent, not exclusive: a beanie, a sun hat and headphones set together are
// all drawn, in that order. The clip and pin come last so that nothing worn covers them.
void DrawHeadwear(Canvas& canvas, const Look& look, const Extras& extras) {
    if (!extras.beanie.empty()) {
        canvas.Path(PathData().M(-57, -22).C(-60, -80, 60, -80, 57, -22).Z(), Outlined(extras.beanie));
        canvas.Rect(-60, -30, 120, 15, 7.5, Outlined(p::kCream));
        canvas.Circle(0, -76, 11, Outlined(p::kCream));
    }
    if (extras.sunHat) {
        canvas.Ellipse(0, -38, 92, 18, Outlined(p::kWoodPale));
        canvas.Path(PathData().M(-44, -40).C(-46, -86, 46, -86, 44, -40).Q(0, -32, -44, -40).Z(),
                    Outlined(p::kWoodPale));
        canvas.Path(PathData().M(-45, -46).Q(0, -38, 45, -46), Paint::Stroke(p::kRibbonMint, 7));
    }
    if (extras.headphones) {
        canvas.Path(PathData().M(-58, -6).C(-62, -84, 62, -84, 58, -6), Paint::Stroke(p::kInk, 11));
        canvas.Path(PathData().M(-58, -6).C(-62, -84, 62, -84, 58, -6), Paint::Stroke(p::kLilacDeep, 6));
        for (double side : {-1.0, 1.0}) canvas.Rect(side * 60 - 9, -8, 18, 30, 8, Outlined(p::kLilac));
    }
    if (look.starClip) {
        const bool capped = !extras.beanie.empty() || extras.sunHat;
        // Under a hat the clip drops from y -33 to -22, which puts it on the beanie's cuff,
        // spanning -30 to -15.
        DrawStar(canvas, -40, capped ? -22 : -33, 12, p::kStarGold, p::kStarGoldEdge, -14);
    }
    if (look.flowerPin) DrawFlowerPin(canvas, 42, -30);
}

// ---- Body ----

void DrawLegs(Canvas& canvas, const Look& look, BodyPose body, double stride) {
    struct Leg {
        Point hip, foot;
    };
    std::vector<Leg> legs;
    switch (body) {
        case BodyPose::Standing:
            legs = {{{-11, 146}, {-12, 180}}, {{11, 146}, {12, 180}}};
            break;
        case BodyPose::Sitting:
            legs = {{{-14, 146}, {-15, 160}}, {{14, 146}, {15, 160}}};
            break;
        case BodyPose::Jumping:
            legs = {{{-11, 146}, {-24, 170}}, {{11, 146}, {22, 162}}};
            break;
        case BodyPose::Running: {
            // The foot ahead is down, the one behind lifted off the ground.
            const double reach = 26 * stride;
            // ahead is how far forward this foot is; the right leg gets the negated stride. At
            // stride 0.5 the left foot is at (13, 180) and the right at (-13, 173); at 0 both are
            // down at x 0. stride is not clamped, so values beyond -1 to 1 overstretch the legs.
            const auto lift = [](double ahead) { return ahead > 0 ? 180 : 180 - 14 * -ahead; };
            legs = {{{-9, 146}, {reach, lift(stride)}}, {{9, 146}, {-reach, lift(-stride)}}};
            break;
        }
        case BodyPose::UpperBody:
            return;
    }
    // Hips sit at y 146, above the middle of the hem, so the skirt drawn afterwards hides the tops
    // of the legs.
    for (const Leg& leg : legs) {
        canvas.Line(leg.hip, leg.foot, Paint::Stroke(p::kInk, 13));
        canvas.Line(leg.hip, leg.foot, Paint::Stroke(p::kSkin, 8));
        // The sock starts 55 per cent of the way down, so it follows the leg at any angle. For a
        // standing leg that is y 146 + 34 * 0.55 = 164.7.
        const Point sock{leg.hip.x + (leg.foot.x - leg.hip.x) * 0.55,
                         leg.hip.y + (leg.foot.y - leg.hip.y) * 0.55};
        canvas.Line(sock, leg.foot, Paint::Stroke(p::kWhite, 8));
        // The toe points away from the middle line; a foot exactly at x 0 counts as right.
        const double toe = leg.foot.x < 0 ? -3 : 3;
        canvas.Ellipse(leg.foot.x + toe, leg.foot.y + 2, 11, 6.5, Outlined(look.shoeColor));
    }
}

void DrawSkirt(Canvas& canvas, const Look& look, BodyPose body) {
    if (body == BodyPose::UpperBody) return;
    // Sitting spreads the skirt wider and lifts the hem by 4, as if the cloth lay over the lap.
    const double flare = body == BodyPose::Sitting ? 58 : 50;
    const double hem = body == BodyPose::Sitting ? 146 : 150;
    PathData skirt;
    skirt.M(-37, 110).L(-flare, hem).Q(0, hem + 9, flare, hem).L(37, 110).Z();
    canvas.Path(skirt, Outlined(look.skirtColor));
    const Paint pleat = Paint::Stroke(look.skirtShade, 2.2);
    // The pleats fan out with the skirt: one starting at x 16 ends at 20.8, and the middle one
    // stays straight.
    for (double x : {-16.0, 0.0, 16.0}) canvas.Line({x, 120}, {x * 1.3, hem + 2}, pleat);
    if (look.apron) {
        // The lower half of the apron; DrawTorso adds the bib. Both test look.apron, so a change
        // of shape or colour belongs in both places.
        canvas.Path(PathData().M(-26, 112).L(-32, hem - 6).Q(0, hem, 32, hem - 6).L(26, 112).Z(),
                    Paint::Outlined(p::kApron, p::kInkSoft, 2));
    }
}

void DrawTorso(Canvas& canvas, const Look& look) {
    // The neck goes first: the torso covers its lower end, and the head drawn later covers its
    // upper end.
    canvas.Rect(-8, 38, 16, 18, 4, Outlined(p::kSkinShade));
    PathData torso;
    torso.M(-24, 52).Q(-34, 54, -36, 66).L(-40, 120).Q(0, 126, 40, 120).L(36, 66).Q(34, 54, 24, 52).Z();
    canvas.Path(torso, Outlined(look.topColor));
    // An empty innerColor means a closed top, with a neckline and a seam instead of the open
    // front, buttons and collar.
    if (!look.innerColor.empty()) {
        // The open front of the cardigan shows the dress, buttoned below.
        canvas.Path(PathData().M(-13, 52).L(0, 86).L(13, 52).Z(), Outlined(look.innerColor));
        canvas.Line({0, 86}, {0, 122}, Paint::Stroke(p::kInk, 2));
        for (double y : {96.0, 109.0}) canvas.Circle(-5, y, 3, Paint::Outlined(p::kButtonRose, p::kInk, 1.5));
        // Peter-pan collar.
        canvas.Path(PathData().M(-12, 51).Q(-14, 62, -2, 60).L(0, 54).Z(),
                    Paint::Outlined(p::kWhite, p::kInk, 2));
        canvas.Path(PathData().M(12, 51).Q(14, 62, 2, 60).L(0, 54).Z(),
                    Paint::Outlined(p::kWhite, p::kInk, 2));
    } else {
        canvas.Path(PathData().M(-12, 52).Q(0, 62, 12, 52), Paint::Stroke(look.topShade, 3));
        canvas.Line({0, 62}, {0, 120}, Paint::Stroke(look.topShade, 2.2));
    }
    canvas.Line({-30, 112}, {30, 112}, Paint::Stroke(look.topShade, 2.5));
    if (look.apron) {
        canvas.Path(PathData().M(-17, 66).L(17, 66).L(20, 114).L(-20, 114).Z(),
                    Paint::Outlined(p::kApron, p::kInkSoft, 2));
        canvas.Rect(-7, 82, 14, 10, 3, Paint::Stroke(p::kDressRoseShade, 1.8));
    }
    // Tied last, so that the knot at y 58 lies over the collar or neckline.
    if (!look.bowColor.empty()) {
        const Paint bow = Paint::Outlined(look.bowColor, p::kInk, 2);
        canvas.Path(PathData().M(0, 58).L(-11, 52).L(-11, 64).Z(), bow);
        canvas.Path(PathData().M(0, 58).L(11, 52).L(11, 64).Z(), bow);
        canvas.Circle(0, 58, 3.5, bow);
    }
}

void DrawScarf(Canvas& canvas, std::string_view color) {
    // The hanging end comes before the wrap, which then hides where it starts.
    canvas.Path(PathData().M(12, 52).L(24, 96).L(10, 98).L(4, 56).Z(), Outlined(color));
    canvas.Line({9, 90}, {23, 88}, Paint::Stroke(p::kCream, 3));
    canvas.Rect(-30, 42, 60, 18, 9, Outlined(color));
    canvas.Line({-22, 51}, {22, 51}, Paint::Stroke(p::kCream, 3));
}

void DrawArm(Canvas& canvas, const Look& look, ArmPose pose, Side side) {
    const ArmPoints arm = Arm(pose, side);
    const std::vector<Point> points{arm.shoulder, arm.elbow, arm.hand};
    // Widths 19 and 13 leave 3 units of ink on both sides, equal to kOutline, so the sleeves match
    // the torso's outline.
    canvas.Polyline(points, Paint::Stroke(p::kInk, 19));
    canvas.Polyline(points, Paint::Stroke(look.topColor, 13));
    canvas.Circle(arm.hand.x, arm.hand.y, 7, Outlined(p::kSkin));
}

// Everything of the head in front of the body. The back hair is separate because DrawFigure has to
// put the body between the two.
void DrawHeadParts(Canvas& canvas, const Look& look, Expression expression, const Extras& extras) {
    DrawFace(canvas, look, expression);
    DrawBrows(canvas, expression);
    DrawFrontHair(canvas, look, !extras.beanie.empty() || extras.sunHat);
    DrawHeadwear(canvas, look, extras);
}

}  // namespace

// A Look holds string views, not copies, so the colour text must outlive it; the palette constants
// serve for that. Skirt and inner colour are the same here, which makes them read as one dress
// under the cardigan.
Look Velkie() {
    Look look;
    look.hair = HairStyle::Long;
    look.hairColor = p::kHairLilac;
    look.hairShade = p::kHairLilacShade;
    look.hairShine = p::kHairLilacShine;
    look.eyeColor = p::kEyeViolet;
    look.eyeDeep = p::kEyeVioletDeep;
    look.eyeLight = p::kHairLilacShine;
    look.topColor = p::kCardigan;
    look.topShade = p::kCardiganShade;
    look.innerColor = p::kDressPeriwinkle;
    look.skirtColor = p::kDressPeriwinkle;
    look.skirtShade = p::kDressPeriwinkleShade;
    look.bowColor = p::kRibbonMint;
    look.shoeColor = p::kShoeRose;
    look.starClip = true;
    return look;
}

// innerColor stays empty, so DrawTorso draws a closed top.
Look Mio() {
    Look look;
    look.hair = HairStyle::Bob;
    look.hairColor = p::kHairIndigo;
    look.hairShade = p::kHairIndigoShade;
    look.hairShine = p::kHairIndigoShine;
    look.eyeColor = p::kEyeTeal;
    look.eyeDeep = p::kHairIndigoShade;
    look.eyeLight = p::kEyeTealLight;
    look.topColor = p::kJacketTeal;
    look.topShade = p::kJacketTealShade;
    look.skirtColor = p::kSkirtNavy;
    look.skirtShade = p::kHairIndigoShade;
    look.bowColor = p::kStarGold;
    look.shoeColor = p::kHairIndigoShade;
    look.glasses = true;
    return look;
}

// Top and skirt share a colour and read as one dress. With no bowColor the bow is left out.
Look Hana() {
    Look look;
    look.hair = HairStyle::TwinBuns;
    look.hairColor = p::kHairPeach;
    look.hairShade = p::kHairPeachShade;
    look.hairShine = p::kHairPeachShine;
    look.eyeColor = p::kEyeAmber;
    look.eyeDeep = p::kCocoa;
    look.eyeLight = p::kEyeAmberLight;
    look.topColor = p::kDressRose;
    look.topShade = p::kDressRoseShade;
    look.skirtColor = p::kDressRose;
    look.skirtShade = p::kDressRoseShade;
    look.shoeColor = p::kCocoa;
    look.apron = true;
    look.flowerPin = true;
    return look;
}

PathData StarPath(double cx, double cy, double outer, double inner, int points, double rotation) {
    PathData d;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // Vertices alternate between outer and inner radius, 180 / points degrees apart. Taking
        // off 90 starts at the top: around (0, 0) with radii 10 and 5 and five points, the first
        // is (0, -10) and the second, at -54 degrees, about (2.94, -4.05).
        const double angle = (rotation - 90) * std::numbers::pi / 180 + i * std::numbers::pi / points;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0) {
            d.M(x, y);
        } else {
            d.L(x, y);
        }
    }
    d.Z();
    return d;
}

void DrawStar(Canvas& canvas, double cx, double cy, double radius, std::string_view fill,
              std::string_view edge, double rotation) {
    const PathData star = StarPath(cx, cy, radius, radius * 0.5, 5, rotation);
    // The edge is a wide stroke underneath, with the fill and its own stroke on top. At radius 12
    // they reach 2.4 and 0.96 past the path, leaving a rim of 1.44. The star is therefore larger
    // than radius; allow for it near a picture's border.
    canvas.Path(star, Paint::Stroke(edge, radius * 0.4));
    canvas.Path(star, Paint::Outlined(fill, fill, radius * 0.16));
    canvas.Circle(cx - radius * 0.2, cy - radius * 0.2, radius * 0.16, Paint::Fill(p::kWhite, 0.8));
}

// Applies no placing or tilt of its own; the caller wraps it in a Group.
void DrawHead(Canvas& canvas, const Look& look, Expression expression, const Extras& extras,
              double hairBottom) {
    DrawBackHair(canvas, look, hairBottom);
    DrawHeadParts(canvas, look, expression, extras);
}

void DrawFigure(Canvas& canvas, const Figure& figure) {
    const Look& look = figure.look;
    Group placed(canvas, FigureTransform(figure));
    {
        // The braces end this group before the body is drawn, so the tilt turns the back hair and
        // not the legs or torso.
        Group tilt(canvas,
                   figure.headTilt != 0 ? "rotate(" + Num(figure.headTilt) + " 0 " + Num(kNeck) + ')' : "");
        DrawBackHair(canvas, look, 136);
    }
    DrawLegs(canvas, look, figure.body, figure.stride);
    DrawSkirt(canvas, look, figure.body);
    DrawTorso(canvas, look);
    if (!figure.extras.scarf.empty()) DrawScarf(canvas, figure.extras.scarf);
    DrawArm(canvas, look, figure.leftArm, Side::Left);
    DrawArm(canvas, look, figure.rightArm, Side::Right);
    // Must stay the same rotation as the one for the back hair, or the hair would come apart at
    // the sides when the head tilts. It lasts to the end of the function and closes before the
    // placing group.
    Group tilt(canvas,
               figure.headTilt != 0 ? "rotate(" + Num(figure.headTilt) + " 0 " + Num(kNeck) + ')' : "");
    DrawHeadParts(canvas, look, figure.expression, figure.extras);
}

// Needs no drawing beforehand. headTilt plays no part, as the arms are drawn outside the tilted
// groups.
Point HandPosition(const Figure& figure, Side side) {
    const ArmPoints arm = Arm(side == Side::Left ? figure.leftArm : figure.rightArm, side);
    return ToPicture(figure, arm.hand);
}

}  // namespace artgen
