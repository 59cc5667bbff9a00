// Quiet days: reading, baking, the café, studying, naps, painting, bedtime, coming home.

#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"
#include "Scenes.h"

namespace artgen::scenes {
namespace p = palette;

namespace {

// Composes indoor scenes, plus one under a tree, from back to front: the room, what hangs on or
// shows through the wall, then people and furniture. Behind a counter, table or desk, the person
// is drawn first, so the furniture hides where the upper body ends, and the things resting on it
// follow. HandPosition is asked once the poses are set, so held objects go with the figure. The
// helper here serves the two sleeping scenes and keeps no state.
void DrawZs(Canvas& canvas, double x, double y, double scale) {
    for (int i = 0; i < 3; ++i) {
        // The letters shrink while their spacing stays at full scale. With a scale of 1.3 the
        // sizes are 1.3, 0.975 and 0.65, and the third letter starts 67.6 to the right of the
        // first and 78 above it. A fifth would come out at size zero.
        const double s = scale * (1 - i * 0.25);
        const double zx = x + i * 26 * scale;
        const double zy = y - i * 30 * scale;
        // The path stays open, since closing it would add a second diagonal from the last corner
        // back to the first. The line width uses the letter's own size, so small letters do not
        // look heavier.
        canvas.Path(PathData().M(zx, zy).L(zx + 16 * s, zy).L(zx, zy + 16 * s).L(zx + 16 * s, zy + 16 * s),
                    Paint::Stroke(p::kWhite, 4 * s, 0.9));
    }
}

}  // namespace

void Reading(Canvas& canvas) {
    Random random(101);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawSun(canvas, 1130, 96, 42);
    DrawCloud(canvas, 300, 110, 1.1);
    DrawCloud(canvas, 780, 70, 0.8);
    DrawHills(canvas, 420, 70, p::kGrassFar, 0.4);
    DrawHills(canvas, 500, 40, p::kGrass, 1.6, 2);
    DrawGrassTufts(canvas, random, 40, 520, 640, p::kGrassShade);
    DrawTree(canvas, 420, 560, 1.55, p::kLeaf, p::kGrassShade);
    DrawBush(canvas, 1040, 560, 1.2, p::kGrassShade);
    for (double x : {160.0, 230.0, 880.0, 960.0, 1160.0}) DrawFlower(canvas, x, 600, 1.1, p::kBlossom);
    DrawFlower(canvas, 1000, 610, 1.2, p::kStarGold);
    DrawShadow(canvas, 560, 572, 200);
    Figure her = Her(560, 578, 1.45);
    her.body = BodyPose::Sitting;
    her.leftArm = ArmPose::HoldFront;
    her.rightArm = ArmPose::HoldFront;
    her.headTilt = -6;
    DrawFigure(canvas, her);
    const Point left = HandPosition(her, Side::Left);
    const Point right = HandPosition(her, Side::Right);
    // The book is centred between the hands. Taking y from the left hand alone works while both
    // arms share one pose; with different poses it would line up with only one of them.
    DrawOpenBook(canvas, (left.x + right.x) / 2, left.y - 6, 1.2, p::kBookBlue);
    DrawBookStack(canvas, 700, 586, 1.1);
    DrawButterfly(canvas, 760, 300, 1.3, p::kBlossom);
    DrawButterfly(canvas, 860, 360, 1, p::kNoticeMint);
}

void Baking(Canvas& canvas) {
    DrawRoom(canvas, p::kWallWarm, p::kPeach, 560, p::kWoodPale, p::kWood);
    DrawWindow(canvas, 880, 80, 260, 200, p::kSkyDay, p::kSkyDayLow, p::kErrorPink);
    DrawShelf(canvas, 90, 190, 300);
    DrawHangingLamp(canvas, 640, 40, 1, true);
    Figure her = Her(470, 470, 1.5);
    her.body = BodyPose::UpperBody;
    her.rightArm = ArmPose::HoldUp;
    her.leftArm = ArmPose::HoldFront;
    her.expression = Expression::Happy;
    DrawFigure(canvas, her);
    const Point spatula = HandPosition(her, Side::Right);
    // Goes down before Hana and the counter, so either would cover it where they meet.
    DrawSpatula(canvas, spatula.x, spatula.y + 6, 1.2);
    Figure hana = Friend(Hana(), 820, 470, 1.5);
    hana.body = BodyPose::UpperBody;
    hana.leftArm = ArmPose::HoldFront;
    hana.rightArm = ArmPose::HoldFront;
    hana.headTilt = 6;
    DrawFigure(canvas, hana);
    // Both figures have their origin at y 470, 40 below the 430 given here, so the counter must
    // come after them to hide their lower edge. The pan, bread, mug and fruit have to follow it,
    // or it would cover them.
    DrawCounter(canvas, 60, 430, 1160, 240);
    DrawPan(canvas, 560, 438, 1.3);
    DrawBreadBasket(canvas, 820, 440, 1.4);
    DrawMug(canvas, 1080, 440, 1.1, p::kNoticeMint, true);
    DrawFruit(canvas, 0, 210, 426, 1.2);
    DrawFruit(canvas, 1, 250, 428, 1.1);
}

void Cafe(Canvas& canvas) {
    DrawRoom(canvas, p::kWallWarm, p::kPeach, 540, p::kWood, p::kWoodShade);
    DrawWindow(canvas, 120, 90, 380, 260, p::kSkyDay, p::kSkyDayLow, p::kNoticeMint);
    // The clouds belong to the view outside but are painted over the finished window, and nothing
    // here clips them. Their place and scale have to keep them within x 120 to 500 and y 90 to
    // 350.
    DrawCloud(canvas, 250, 170, 0.6);
    DrawCloud(canvas, 420, 250, 0.45);
    // A chalkboard menu of doodles.
    canvas.Rect(880, 90, 280, 200, 14, Paint::Outlined(p::kChalkboard, p::kWoodShade, 10));
    // The ordinary mug and cake props double as drawings on the board, so they must fit within x
    // 880 to 1160 and y 90 to 290.
    DrawMug(canvas, 960, 210, 1.3, p::kWhite, true);
    DrawCake(canvas, 1080, 220, 1.2);
    for (double x : {920.0, 1000.0, 1080.0})
        canvas.Line({x, 260}, {x + 50, 260}, Paint::Stroke(p::kWhite, 4, 0.7));
    DrawHangingLamp(canvas, 640, 70, 1, true);
    DrawHangingLamp(canvas, 1020, 30, 0.8, true);
    DrawPlant(canvas, 1180, 540, 1.3);
    Figure her = Her(640, 540, 1.5);
    her.body = BodyPose::UpperBody;
    her.leftArm = ArmPose::HoldChest;
    her.rightArm = ArmPose::HoldChest;
    her.headTilt = -5;
    DrawFigure(canvas, her);
    // Has to stand between the figure and the mug in drawing order: it covers the end of her upper
    // body, while the mug at her hand must stay in front.
    DrawCafeTable(canvas, 640, 500, 600, 1.6);
    const Point hand = HandPosition(her, Side::Left);
    DrawMug(canvas, hand.x + 15, hand.y + 16, 1.2, p::kErrorPink, true);
    DrawCake(canvas, 790, 500, 1.3);
    DrawMug(canvas, 490, 504, 1, p::kInfoBlue, false);
}

void Studying(Canvas& canvas) {
    DrawRoom(canvas, p::kWallNight, p::kWallNightPattern, 560, p::kFloorNight, p::kWallNight);
    DrawWindow(canvas, 860, 70, 300, 230, p::kSkyNight, p::kSkyNightLow, p::kLilacDeep);
    // DrawStarField can be given a lower limit but no sides, so the few stars here are placed one
    // by one inside the window, x 860 to 1160 and y 70 to 300. If the window moves, the moon and
    // stars must move too.
    DrawMoon(canvas, 1080, 130, 30);
    canvas.Circle(920, 120, 2.5, Paint::Fill(p::kWhite));
    canvas.Circle(980, 220, 2, Paint::Fill(p::kWhite));
    DrawTwinkle(canvas, 960, 150, 8, p::kStarlight);
    DrawShelf(canvas, 80, 200, 320);
    DrawDeskLamp(canvas, 340, 440, 1.4, true);
    Figure her = Her(640, 480, 1.5);
    her.body = BodyPose::UpperBody;
    her.leftArm = ArmPose::HoldFront;
    her.rightArm = ArmPose::HoldFront;
    her.expression = Expression::Normal;
    her.headTilt = 4;
    DrawFigure(canvas, her);
    DrawDesk(canvas, 120, 440, 1040, 200);
    DrawNotebook(canvas, 640, 450, 1.5);
    DrawBookStack(canvas, 920, 440, 1.4);
    DrawAlarmClock(canvas, 1060, 440, 1.2);
    DrawMug(canvas, 800, 444, 1, p::kLilac, true);
}

void CatNap(Canvas& canvas) {
    DrawRoom(canvas, p::kWallLilac, p::kLilacPale, 500, p::kWoodPale, p::kWood);
    DrawWindow(canvas, 140, 80, 300, 230, p::kSkySunset, p::kSkySunsetLow, p::kPeach);
    DrawShelf(canvas, 820, 210, 340);
    DrawPictureFrame(canvas, 560, 110, 150, 110);
    // A round rug where the sun falls.
    canvas.Ellipse(640, 590, 420, 60, Paint::Fill(p::kPeach));
    // A ring on the rug's own centre, 40 in from its edge sideways and 12 in vertically.
    canvas.Ellipse(640, 590, 380, 48, Paint::Stroke(p::kWhite, 4, 0.6));
    DrawCushion(canvas, 800, 600, 1.4, p::kNoticeMint);
    DrawCat(canvas, 810, 560, 1.5, true);
    Figure her = Her(560, 600, 1.45);
    her.body = BodyPose::Sitting;
    her.expression = Expression::Sleeping;
    her.headTilt = 14;
    her.leftArm = ArmPose::HoldFront;
    her.rightArm = ArmPose::HoldFront;
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Left);
    // Placed from the left hand alone, 22 to its right, and not midway between both hands as in
    // Reading.
    DrawOpenBook(canvas, hand.x + 22, hand.y, 1.1, p::kBookRed);
    DrawZs(canvas, 700, 300, 1.3);
    DrawPlant(canvas, 1140, 500, 1.3);
}

void Painting(Canvas& canvas) {
    DrawRoom(canvas, p::kWallLilac, p::kLilacPale, 540, p::kWoodPale, p::kWood);
    DrawWindow(canvas, 120, 90, 260, 210, p::kSkyDay, p::kSkyDayLow, p::kLilac);
    DrawPictureFrame(canvas, 1000, 100, 180, 130);
    DrawPictureFrame(canvas, 1060, 260, 120, 90);
    for (const auto& splash : {Point{420, 600}, Point{900, 590}, Point{700, 620}}) {
        canvas.Ellipse(splash.x, splash.y, 26, 8, Paint::Fill(p::kInfoBlue, 0.5));
        // A small drop beside the large one: the splash at (420, 600) gets its second drop at
        // (450, 606).
        canvas.Ellipse(splash.x + 30, splash.y + 6, 10, 4, Paint::Fill(p::kErrorPink, 0.6));
    }
    DrawEasel(canvas, 790, 600, 1.35);
    Figure her = Her(520, 600, 1.45);
    her.leftArm = ArmPose::HoldChest;
    her.rightArm = ArmPose::Reach;
    her.expression = Expression::Happy;
    DrawShadow(canvas, 520, 604, 160);
    DrawFigure(canvas, her);
    const Point brush = HandPosition(her, Side::Right);
    DrawBrush(canvas, brush.x + 4, brush.y - 6, 1.3, p::kStarGold);
    // This point shares its name with the colour namespace. They do not clash, because the lookup
    // of a name before :: considers only namespaces and types, and the colours here are reached
    // through p anyway.
    const Point palette = HandPosition(her, Side::Left);
    DrawPaintPalette(canvas, palette.x - 18, palette.y + 8, 1.3);
}

void GoodNight(Canvas& canvas) {
    DrawRoom(canvas, p::kWallNight, p::kWallNightPattern, 520, p::kFloorNight, p::kWallNight);
    DrawWindow(canvas, 860, 70, 280, 220, p::kSkyNight, p::kSkyNightLow, p::kLilacDeep);
    DrawMoon(canvas, 1000, 150, 40);
    DrawTwinkle(canvas, 920, 110, 8, p::kStarlight);
    DrawTwinkle(canvas, 1090, 240, 6, p::kStarlight);
    DrawBed(canvas, 220, 600, 620);
    // Asleep on the pillow, tucked in to the chin.
    {
        // Only a head is drawn; the blanket covers the place of the body. The braces end the
        // group's lifetime before the blanket, which would otherwise fall under the same
        // placement, enlarged 1.3 times and turned by -16.
        Group head(canvas, Place(330, 410, 1.3, -16));
        DrawHead(canvas, Velkie(), Expression::Sleeping, {}, 84);
    }
    DrawBlanket(canvas, 270, 470, 580, 90, p::kPeach);
    // The box spans x 930 to 1050 with its top at y 480, so the night light at (990, 480) stands
    // on the middle of it.
    canvas.Rect(930, 480, 120, 120, 12, Paint::Outlined(p::kWood, p::kInk, 3));
    canvas.Rect(950, 530, 80, 12, 6, Paint::Fill(p::kWoodShade));
    DrawNightLight(canvas, 990, 480, 1);
    DrawZs(canvas, 420, 250, 1.4);
}

void WelcomeHome(Canvas& canvas) {
    DrawRoom(canvas, p::kWallWarm, p::kPeach, 540, p::kWood, p::kWoodShade);
    DrawDoor(canvas, 230, 540, 1.35);
    DrawWindow(canvas, 880, 100, 260, 200, p::kSkyDay, p::kSkyDayLow, p::kErrorPink);
    DrawPictureFrame(canvas, 520, 120, 160, 120);
    DrawShelf(canvas, 420, 300, 240);
    // The rug shares x 700 with her and must come before her shadow, which lies on top of it.
    canvas.Ellipse(700, 590, 360, 50, Paint::Fill(p::kLilacPale));
    canvas.Ellipse(700, 590, 320, 40, Paint::Stroke(p::kLilac, 4, 0.6));
    DrawPlant(canvas, 1160, 560, 1.5);
    Figure her = Her(700, 600, 1.5);
    her.rightArm = ArmPose::Wave;
    her.leftArm = ArmPose::HoldChest;
    her.expression = Expression::Happy;
    DrawShadow(canvas, 700, 604, 170);
    DrawFigure(canvas, her);
    // The right arm waves, so the envelope goes to the left hand. If the poses are swapped, the
    // side asked for here has to change as well.
    const Point hand = HandPosition(her, Side::Left);
    DrawEnvelope(canvas, hand.x + 12, hand.y + 6, 1.2);
    DrawCat(canvas, 940, 600, 1.2, false);
}

}  // namespace artgen::scenes
