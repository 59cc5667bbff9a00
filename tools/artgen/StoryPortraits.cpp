/*
 * Draws one character portrait as SVG text and lists which expressions each character has.
 * Portrait turns the expression into arm poses and a head tilt, has DrawFigure draw the figure at
 * a fixed place and scale, and then adds the mood signs. PortraitSets supplies the looks, names
 * and expressions that the picture catalogue loops over, so a new row there becomes a new picture.
 */
#include "Ink.h"
#include "Palette.h"
#include "Scenery.h"
#include "StoryArt.h"

namespace artgen::story {
namespace p = palette;

namespace {

// Standing figure cut just below the knees: the head near the top, the hem low on the
// canvas, every pose inside the 600 px width.
constexpr double kScale = 3.8;
constexpr double kCentreX = kPortraitWidth / 2.0;
constexpr double kGroundY = 1087;

struct Pose {
    ArmPose left = ArmPose::Down;
    ArmPose right = ArmPose::Down;
    double tilt = 0;
};

// Expressions without a case, such as Normal and Angry, fall to the default pose: both arms down
// and the head straight.
Pose PoseFor(Expression expression) {
    switch (expression) {
        case Expression::Smile:
            return {ArmPose::Down, ArmPose::HoldChest, 4};
        case Expression::Happy:
            return {ArmPose::HoldUp, ArmPose::HoldUp, 0};
        case Expression::Shy:
            return {ArmPose::HoldFront, ArmPose::HoldFront, -5};
        case Expression::Surprised:
            return {ArmPose::HoldChest, ArmPose::HoldChest, 0};
        case Expression::Sad:
            return {ArmPose::HoldFront, ArmPose::HoldFront, 6};
        case Expression::Wink:
            return {ArmPose::Down, ArmPose::HoldUp, -6};
        default:
            return {};
    }
}

// Two mirrored curves run from the lower tip to the notch and back. With (540, 75) and size 26 the
// tip lies at y 98.4 and the notch at y 65.9.
void DrawHeart(Canvas& canvas, double x, double y, double size) {
    PathData d;
    d.M(x, y + size * 0.9).C(x - size * 1.3, y, x - size * 0.6, y - size, x, y - size * 0.35);
    d.C(x + size * 0.6, y - size, x + size * 1.3, y, x, y + size * 0.9).Z();
    canvas.Path(d, Inked(p::kErrorPink, 2.5));
}

// Small signs above the head (clear of hair buns and clips) that read at a glance from
// across the stage.
void DrawMood(Canvas& canvas, Expression expression) {
    // Normal, Smile, Sad and Angry add no sign.
    switch (expression) {
        case Expression::Happy:
            DrawTwinkle(canvas, 75, 80, 26, p::kStarGold);
            DrawTwinkle(canvas, 530, 70, 20, p::kStarGold);
            DrawTwinkle(canvas, 575, 130, 12, p::kStarGold);
            break;
        case Expression::Surprised:
            // Three parallel strokes, each 38 px further right and 8 px lower than the last: the
            // first runs from (455, 100) to (473, 45), the third from (531, 116) to (549, 61).
            for (int i = 0; i < 3; ++i) {
                const double x = 455 + i * 38;
                canvas.Line({x, 100 + i * 8.0}, {x + 18, 45 + i * 8.0}, InkLine(6));
            }
            break;
        case Expression::Shy:
            DrawHeart(canvas, 540, 75, 26);
            break;
        case Expression::Wink:
            DrawStar(canvas, 545, 75, 20, p::kStarGold, p::kStarGoldEdge, 12);
            break;
        default:
            break;
    }
}

}  // namespace

// Folder and file strings go into the resource path unchanged, so renaming one moves the picture.
// The second member is the look function itself, called only when the portrait is drawn.
std::vector<PortraitSet> PortraitSets() {
    return {
        {"Velkie",
         Velkie,
         {{"normal", Expression::Normal},
          {"smile", Expression::Smile},
          {"shy", Expression::Shy},
          {"surprised", Expression::Surprised},
          {"sad", Expression::Sad},
          {"happy", Expression::Happy},
          {"wink", Expression::Wink}}},
        {"Mio",
         Mio,
         {{"normal", Expression::Normal},
          {"smile", Expression::Smile},
          {"angry", Expression::Angry},
          {"surprised", Expression::Surprised},
          {"shy", Expression::Shy}}},
        {"Hana",
         Hana,
         {{"normal", Expression::Normal},
          {"smile", Expression::Smile},
          {"shy", Expression::Shy},
          {"sad", Expression::Sad},
          {"happy", Expression::Happy},
          {"surprised", Expression::Surprised}}},
    };
}

std::string Portrait(const Look& look, Expression expression) {
    Canvas canvas(kPortraitWidth, kPortraitHeight);
    const Pose pose = PoseFor(expression);
    Figure figure;
    figure.look = look;
    figure.expression = expression;
    figure.leftArm = pose.left;
    figure.rightArm = pose.right;
    figure.headTilt = pose.tilt;
    figure.x = kCentreX;
    figure.y = kGroundY;
    figure.scale = kScale;
    DrawFigure(canvas, figure);
    // Later SVG elements cover earlier ones, so the signs must follow the figure. Their
    // coordinates are canvas pixels that ignore kScale and kCentreX; changing those may mean
    // moving the signs too.
    DrawMood(canvas, expression);
    return canvas.Finish();
}

}  // namespace artgen::story
