// Weather and seasons: blossoms, the beach, autumn, snow, rain, the garden and a windy hill.

#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"
#include "Scenes.h"

namespace artgen::scenes {
namespace p = palette;

// Composes outdoor scenes from the far sky to the near figure, so later shapes cover earlier ones.
// Falling petals, leaves, snow and rain are drawn before the figure and so pass behind her. What
// she holds comes after her, at the point HandPosition gives for the finished pose. Where a scene
// scatters details, they take their numbers from its own generator in call order, so a changed
// count also shifts what is drawn later.
void Blossoms(Canvas& canvas) {
    Random random(701);
    DrawSky(canvas, p::kSkyDay, p::kSkySpringLow);
    DrawCloud(canvas, 640, 90, 1);
    DrawHills(canvas, 430, 60, p::kGrassFar, 2.2);
    DrawGround(canvas, 520, p::kGrass);
    // A path winding towards us.
    canvas.Path(PathData().M(600, 520).Q(560, 560, 520, 640).L(780, 640).Q(720, 560, 680, 520).Z(),
                Paint::Fill(p::kSand));
    DrawTree(canvas, 220, 560, 1.5, p::kBlossom, p::kBlossomDeep);
    DrawTree(canvas, 1060, 550, 1.4, p::kBlossom, p::kBlossomDeep);
    DrawGrassTufts(canvas, random, 30, 540, 640, p::kGrassShade);
    // Stands on the path, which widens from 80 at y 520 to 260 at y 640 and has its middle close
    // to her x of 640.
    Figure her = Her(640, 600, 1.5);
    her.rightArm = ArmPose::Wave;
    her.expression = Expression::Happy;
    DrawPetals(canvas, random, 45, p::kBlossom, p::kBlossomDeep);
    DrawShadow(canvas, 640, 604, 160);
    DrawFigure(canvas, her);
}

void Beach(Canvas& canvas) {
    Random random(801);
    DrawSky(canvas, p::kSkySummer, p::kSkySummerLow);
    DrawSun(canvas, 160, 100, 48);
    DrawCloud(canvas, 900, 100, 0.9);
    // The sea reaches down to 460, and the shoreline drawn over it never dips below that: its
    // second curve gets no lower than y 458. A shorter sea would let the sky show through above
    // the sand.
    canvas.Rect(0, 320, 1280, 140, 0, Paint::Fill(p::kSea));
    canvas.Rect(0, 320, 1280, 10, 0, Paint::Fill(p::kSeaDeep));
    for (double y : {360.0, 400.0}) {
        // The start depends on the row, 40 for y 360 and 80 for y 400, so the second row is
        // shifted by 40. Both rows hold eight waves, the last starting at 1160 and 1200.
        for (double x = 40 + (y - 360); x < 1280; x += 160) {
            canvas.Path(PathData().M(x, y).Q(x + 20, y - 10, x + 40, y), Paint::Stroke(p::kWhite, 4, 0.8));
        }
    }
    // The sand and the foam where the waves end.
    PathData shore;
    shore.M(0, 460).Q(320, 430, 640, 450).Q(960, 470, 1280, 440).L(1280, 640).L(0, 640).Z();
    canvas.Path(shore, Paint::Fill(p::kSand));
    // Repeats the top edge of the sand without closing it, so only the waterline gets foam. Both
    // curves must be changed together.
    canvas.Path(PathData().M(0, 460).Q(320, 430, 640, 450).Q(960, 470, 1280, 440),
                Paint::Stroke(p::kWhite, 8, 0.9));
    for (double x : {300.0, 340.0})
        canvas.Path(PathData().M(x, 200).Q(x + 10, 190, x + 20, 200).Q(x + 30, 190, x + 40, 200),
                    InkLine(2.5));
    DrawBeachUmbrella(canvas, 930, 600, 1.2);
    DrawSandcastle(canvas, 1120, 600, 1);
    canvas.Path(PathData().M(240, 590).Q(250, 570, 262, 590).Z(), Paint::Outlined(p::kBlossom, p::kInk, 2));
    canvas.Path(PathData().M(780, 620).L(770, 600).L(800, 608).Z(), Paint::Outlined(p::kPeach, p::kInk, 2));
    Figure her = Her(520, 600, 1.5);
    her.extras.sunHat = true;
    her.leftArm = ArmPose::Wave;
    her.rightArm = ArmPose::HoldChest;
    her.expression = Expression::Happy;
    DrawShadow(canvas, 520, 604, 170);
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Right);
    DrawWatermelon(canvas, hand.x + 6, hand.y, 1.3);
}

void AutumnLeaves(Canvas& canvas) {
    Random random(901);
    DrawSky(canvas, p::kSkyAutumn, p::kSkyAutumnLow);
    DrawCloud(canvas, 420, 90, 0.9);
    DrawHills(canvas, 430, 60, p::kHillAutumn, 0.9);
    DrawGround(canvas, 520, p::kAutumnGround);
    DrawTree(canvas, 180, 560, 1.45, p::kAutumnOrange, p::kAutumnRed);
    DrawTree(canvas, 1100, 560, 1.5, p::kAutumnYellow, p::kAutumnOrange);
    // Leaf piles.
    for (double x : {400.0, 900.0}) {
        // The large ellipse comes first, since the red and yellow ones lie within its heap and
        // would vanish beneath it.
        canvas.Ellipse(x, 600, 90, 24, Paint::Fill(p::kAutumnOrange));
        canvas.Ellipse(x - 30, 590, 40, 14, Paint::Fill(p::kAutumnRed));
        canvas.Ellipse(x + 36, 594, 30, 10, Paint::Fill(p::kAutumnYellow));
    }
    Figure her = Her(640, 600, 1.5);
    // The scarf takes a colour, unlike the sun hat in Beach, which is a plain flag.
    her.extras.scarf = p::kAutumnRed;
    her.leftArm = ArmPose::Cheer;
    her.expression = Expression::Happy;
    DrawFallingLeaves(canvas, random, 26);
    DrawShadow(canvas, 640, 604, 160);
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Left);
    DrawLeaf(canvas, hand.x, hand.y - 22, 30, -20, p::kAutumnRed);
}

void Snowman(Canvas& canvas) {
    Random random(1001);
    DrawSky(canvas, p::kSkyWinter, p::kSkyWinterLow);
    DrawHills(canvas, 440, 60, p::kSnowShade, 0.5);
    DrawGround(canvas, 520, p::kSnow);
    canvas.Ellipse(300, 560, 220, 26, Paint::Fill(p::kSnowShade));
    for (double x : {120.0, 1180.0}) DrawBush(canvas, x, 530, 1.3, p::kGrassShade);
    // Snow caps for the bushes, 30 above the y they were drawn at. The x values repeat the list in
    // the loop before, so a moved bush needs its cap moved too.
    for (double x : {120.0, 1180.0}) canvas.Ellipse(x, 500, 60, 16, Paint::Fill(p::kSnow));
    DrawSnowman(canvas, 850, 600, 1.35);
    Figure her = Her(540, 600, 1.5);
    her.extras.scarf = p::kNoticeMint;
    her.extras.beanie = p::kErrorPink;
    her.leftArm = ArmPose::Wave;
    her.rightArm = ArmPose::Reach;
    her.expression = Expression::Happy;
    // Follows the snowman but precedes her, so flakes can fall in front of him and not in front of
    // her.
    DrawSnowfall(canvas, random, 90, 640);
    DrawShadow(canvas, 540, 604, 160);
    DrawFigure(canvas, her);
}

void Rain(Canvas& canvas) {
    Random random(401);
    DrawSky(canvas, p::kSkyRain, p::kSkyRainLow);
    // Comes before the town and the ground, so the skyline stands in front of the arc and the
    // ground covers what lies below 470.
    DrawRainbow(canvas, 1040, 470, 260, 0.55);
    // Draws from the generator before the rain does, so a change in how the town is drawn also
    // moves the drops.
    DrawTown(canvas, 470, p::kTownMist, p::kWhite, random);
    DrawGround(canvas, 470, p::kWetGround);
    canvas.Rect(0, 470, 1280, 6, 0, Paint::Fill(p::kWhite, 0.5));
    DrawPuddle(canvas, 300, 590, 220);
    DrawPuddle(canvas, 980, 560, 180);
    DrawRain(canvas, random, 140, 640);
    Figure her = Her(640, 600, 1.5);
    her.leftArm = ArmPose::HoldUp;
    her.expression = Expression::Smile;
    her.headTilt = -4;
    DrawShadow(canvas, 640, 604, 170);
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Left);
    // Drawn at the raised left hand after the figure, so the umbrella lies in front of her and
    // follows any change of pose.
    DrawUmbrella(canvas, hand.x, hand.y, 1.3, p::kLilac);
    // Rings where drops land in the puddles.
    for (const auto& ring : {Point{260, 588}, Point{340, 596}, Point{1000, 560}}) {
        // The ring positions are fixed numbers chosen to match the puddles at (300, 590) and (980,
        // 560); a moved puddle leaves its rings behind.
        canvas.Ellipse(ring.x, ring.y, 18, 4, Paint::Stroke(p::kWhite, 2, 0.8));
    }
}

void Gardening(Canvas& canvas) {
    Random random(1901);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawSun(canvas, 1120, 100, 44);
    DrawCloud(canvas, 240, 90, 0.9);
    DrawHills(canvas, 420, 50, p::kGrassFar, 1.1);
    DrawGround(canvas, 480, p::kGrass);
    DrawFence(canvas, 0, 1280, 500, p::kWhite);
    // The bed spans x 700 to 1260 and must come before its flowers, whose x runs from 740 to 740 +
    // 9 * 52 = 1208.
    canvas.Rect(700, 560, 560, 80, 20, Paint::Fill(p::kBark));
    const std::string_view colors[] = {p::kBlossom, p::kStarGold, p::kLilac, p::kErrorPink, p::kInfoBlue};
    for (int i = 0; i < 10; ++i) DrawFlower(canvas, 740 + i * 52, 580 + (i % 2) * 16, 1.3, colors[i % 5]);
    // The offset of 2 starts these three at lilac, so they show the last three colours of the
    // list.
    for (int i = 0; i < 3; ++i) DrawFlower(canvas, 60 + i * 70, 600, 1.2, colors[(i + 2) % 5]);
    DrawGrassTufts(canvas, random, 20, 520, 640, p::kGrassShade);
    Figure her = Her(500, 610, 1.5);
    her.rightArm = ArmPose::Reach;
    her.leftArm = ArmPose::HoldChest;
    her.expression = Expression::Smile;
    DrawShadow(canvas, 500, 614, 160);
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Right);
    DrawWateringCan(canvas, hand.x + 20, hand.y + 24, 1.2, true);
    DrawButterfly(canvas, 900, 360, 1.3, p::kStarGold);
    DrawBee(canvas, 1080, 420, 1, 10);
}

void Kite(Canvas& canvas) {
    Random random(2001);
    DrawSky(canvas, p::kSkyBright, p::kSkyBrightLow);
    DrawCloud(canvas, 200, 120, 1);
    DrawCloud(canvas, 620, 70, 0.7);
    DrawCloud(canvas, 1150, 260, 0.8);
    // Gusts of wind.
    for (const auto& gust : {Point{120, 260}, Point{380, 200}, Point{760, 300}}) {
        // The first curve is a low hump 120 wide. The second bends past its end and curls back
        // down to (140, 24) from the start, which gives the gust its hook.
        canvas.Path(PathData()
                        .M(gust.x, gust.y)
                        .Q(gust.x + 60, gust.y - 20, gust.x + 120, gust.y)
                        .Q(gust.x + 150, gust.y + 10, gust.x + 140, gust.y + 24),
                    Paint::Stroke(p::kWhite, 5, 0.8));
    }
    DrawHills(canvas, 470, 80, p::kGrassFar, 2.6, 2);
    // The nearer hill starts 70 lower and covers the foot of the far one, so the order of the two
    // calls matters.
    DrawHills(canvas, 540, 40, p::kGrass, 0.2, 2);
    DrawGrassTufts(canvas, random, 40, 540, 640, p::kGrassShade);
    Figure her = Her(420, 610, 1.5);
    her.rightArm = ArmPose::Cheer;
    her.leftArm = ArmPose::Down;
    her.expression = Expression::Happy;
    her.headTilt = 6;
    DrawShadow(canvas, 420, 614, 160);
    DrawFigure(canvas, her);
    // The kite is handed the position of her raised right hand, so it stays tied to her if she is
    // moved or posed differently.
    DrawKite(canvas, 960, 150, 1.3, HandPosition(her, Side::Right));
}

}  // namespace artgen::scenes
