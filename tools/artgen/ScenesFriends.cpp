// With friends and at play: the star club, a picnic, the festival, music, the four games
// and a sunset.

#include <cmath>

#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"
#include "Scenes.h"

namespace artgen::scenes {
namespace p = palette;

// Builds each picture from back to front: sky, distance and ground go down first, then mostly the
// figures and what they hold, because a later shape covers an earlier one. A figure is filled in
// as a plain value and drawn, and HandPosition then takes that same value to place a held object,
// so pose, place and scale must be set before both calls. Scattered details come from a generator
// local to the scene with a fixed seed. It is passed on by reference, so an extra draw early in a
// scene shifts the ones after it.
void Stargazing(Canvas& canvas) {
    Random random(301);
    DrawSky(canvas, p::kSkyNight, p::kSkyNightLow);
    DrawStarField(canvas, random, 130, 420);
    DrawMoon(canvas, 1090, 110, 44);
    // A shooting star.
    canvas.Line({300, 90}, {430, 150}, Paint::Stroke(p::kStarlight, 4, 0.7));
    // Sits just past the lower end of the line: 10 further right at its slope of 60 in 130 gives a
    // y of about 155. If the line moves, this point has to move with it.
    DrawTwinkle(canvas, 440, 155, 14, p::kStarlight);
    DrawHills(canvas, 470, 70, p::kHillNightFar, 0.8);
    DrawHills(canvas, 540, 40, p::kHillNight, 2.1, 2);
    DrawTelescope(canvas, 760, 590, 1.3);
    Figure her = Her(540, 600, 1.5);
    her.leftArm = ArmPose::Wave;
    her.expression = Expression::Happy;
    her.headTilt = -6;
    DrawFigure(canvas, her);
    Figure mio = Friend(Mio(), 960, 600, 1.45);
    mio.leftArm = ArmPose::HoldChest;
    mio.rightArm = ArmPose::HoldChest;
    mio.expression = Expression::Smile;
    DrawFigure(canvas, mio);
    // Both of Mio's hands are at her chest, so the left one is enough to place the mug. It is
    // painted after her, or her body would cover it.
    const Point hand = HandPosition(mio, Side::Left);
    DrawMug(canvas, hand.x + 14, hand.y + 22, 1.1, p::kStarGold, true);
}

void Picnic(Canvas& canvas) {
    Random random(601);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawSun(canvas, 160, 90, 40);
    DrawCloud(canvas, 560, 90, 0.9);
    DrawCloud(canvas, 1040, 130, 1.1);
    DrawHills(canvas, 400, 60, p::kGrassFar, 1.4);
    DrawGround(canvas, 470, p::kGrass);
    DrawTree(canvas, 110, 500, 1.2, p::kLeaf, p::kGrassShade);
    DrawBush(canvas, 1180, 500, 1.2, p::kGrassShade);
    DrawGrassTufts(canvas, random, 30, 480, 640, p::kGrassShade);
    DrawPicnicBlanket(canvas, 260, 520, 760, 110);
    // These three arrays are read with the same index, so a new entry in one needs its partner in
    // the others, and the loop bound of 3 has to follow.
    const Look looks[] = {Mio(), Velkie(), Hana()};
    const double xs[] = {430, 640, 850};
    const Expression faces[] = {Expression::Smile, Expression::Happy, Expression::Happy};
    for (int i = 0; i < 3; ++i) {
        Figure friendFigure = Friend(looks[i], xs[i], 580, 1.35);
        friendFigure.body = BodyPose::Sitting;
        friendFigure.expression = faces[i];
        // Gives 7, 0 and -7 for i of 0, 1 and 2, so the outer two mirror each other while the
        // middle head stays upright.
        friendFigure.headTilt = (i - 1) * -7.0;
        friendFigure.leftArm = i == 1 ? ArmPose::Cheer : ArmPose::HoldFront;
        friendFigure.rightArm = i == 1 ? ArmPose::Cheer : ArmPose::HoldFront;
        DrawFigure(canvas, friendFigure);
        // The middle figure has both arms in Cheer and gets no sandwich. The offsets below suit
        // the HoldFront pose of the outer two.
        if (i != 1) {
            const Point hand = HandPosition(friendFigure, Side::Left);
            DrawSandwich(canvas, hand.x + 14, hand.y + 6, 1.1);
        }
    }
    DrawBasket(canvas, 640, 620, 1.2);
    DrawFruit(canvas, 0, 320, 600, 1);
    DrawFruit(canvas, 5, 960, 606, 1);
    DrawButterfly(canvas, 1000, 300, 1.2, p::kStarGold);
}

void Festival(Canvas& canvas) {
    Random random(2101);
    DrawSky(canvas, p::kSkyFestival, p::kSkyFestivalLow);
    DrawStarField(canvas, random, 50, 300);
    DrawFirework(canvas, 260, 150, 90, p::kErrorPink, random);
    DrawFirework(canvas, 1000, 120, 110, p::kStarGold, random);
    DrawFirework(canvas, 680, 80, 60, p::kNoticeMint, random);
    // Stalls along the street.
    for (double x : {60.0, 980.0}) {
        // A stall is 240 wide, so 60 and 980 leave the same margin of 60 at both edges of the 1280
        // canvas. The wall ends at 540, where the street drawn later begins.
        canvas.Rect(x, 360, 240, 180, 10, Paint::Fill(p::kStall));
        // The awning overhangs the wall by 20 on both sides. Its curve peaks at y 345, halfway
        // between its ends at 370 and the control point at 320.
        canvas.Path(
            PathData().M(x - 20, 370).Q(x + 120, 320, x + 260, 370).L(x + 260, 390).L(x - 20, 390).Z(),
            Paint::Fill(p::kErrorPink));
        // Four stripes start at x, x + 60, x + 120 and x + 180, with gaps of 30. They fill the
        // straight strip of the awning from 370 to 390.
        for (double sx = x; sx < x + 240; sx += 60)
            canvas.Rect(sx, 370, 30, 20, 0, Paint::Fill(p::kWhite, 0.8));
        canvas.Rect(x + 20, 420, 200, 60, 8, Paint::Fill(p::kLampGlow));
    }
    DrawGround(canvas, 540, p::kStreetNight);
    DrawLanternString(canvas, -20, 200, 1300, 210, 70, 7);
    const Look looks[] = {Hana(), Velkie(), Mio()};
    const double xs[] = {420, 640, 860};
    for (int i = 0; i < 3; ++i) {
        Figure figure = Friend(looks[i], xs[i], 610, i == 1 ? 1.45 : 1.35);
        figure.expression = i == 2 ? Expression::Smile : Expression::Happy;
        // Each holds her sparkler on the outer side, away from the faces.
        const Side outer = i == 2 ? Side::Right : Side::Left;
        // For i of 0 this leads to Reach left and Down right, for 1 to Cheer left and Down right,
        // for 2 to HoldChest left and Reach right.
        const ArmPose raised = i == 1 ? ArmPose::Cheer : ArmPose::Reach;
        figure.leftArm = outer == Side::Left ? raised : ArmPose::HoldChest;
        figure.rightArm = outer == Side::Right ? raised : ArmPose::Down;
        DrawFigure(canvas, figure);
        const Point hand = HandPosition(figure, outer);
        DrawSparkler(canvas, hand.x, hand.y, 1.1, outer == Side::Left ? -20 : 20);
    }
}

void Music(Canvas& canvas) {
    Random random(1201);
    DrawSky(canvas, p::kStageTop, p::kStageBottom);
    // Spotlights and an equaliser behind her.
    for (double x : {200.0, 640.0, 1080.0}) {
        // A beam widens from 60 at the top to 360 at y 640. The three end at 20 to 380, 460 to 820
        // and 900 to 1260, so they never overlap and their faint white does not add up. The stage
        // floor is painted over their lower part.
        canvas.Path(PathData().M(x - 30, 0).L(x + 30, 0).L(x + 180, 640).L(x - 180, 640).Z(),
                    Paint::Fill(p::kWhite, 0.18));
    }
    for (int bar = 0; bar < 16; ++bar) {
        // The absolute value keeps the height between 60 and 200, where a bare sine could take it
        // down to -80. Bar 0 gives 60 + 140 * 0.39, about 115, so its top is near y 405. All bars
        // stand on 520.
        const double height = 60 + 140 * std::abs(std::sin(bar * 0.9 + 0.4));
        const double x = 60 + bar * 74;
        canvas.Rect(x, 520 - height, 46, height, 14, Paint::Fill(bar % 2 ? p::kWhite : p::kLilacPale, 0.55));
    }
    canvas.Rect(0, 520, 1280, 120, 0, Paint::Fill(p::kStageFloor));
    canvas.Rect(0, 520, 1280, 10, 0, Paint::Fill(p::kLilac));
    const std::string_view noteColors[] = {p::kErrorPink, p::kStarGold, p::kInfoBlue, p::kNoticeMint};
    const Point notes[] = {{260, 200}, {380, 330}, {900, 170}, {1040, 320}, {180, 420}, {1120, 450}};
    // Six notes share four colours: the modulo gives notes 4 and 5 the first two again.
    for (int i = 0; i < 6; ++i)
        DrawMusicNote(canvas, notes[i].x, notes[i].y, 1.4, noteColors[i % 4], i % 2 == 0);
    for (int i = 0; i < 8; ++i)
        DrawTwinkle(canvas, random.Range(100, 1180), random.Range(60, 460), random.Range(8, 14), p::kWhite,
                    0.9);
    Figure her = Her(640, 610, 1.55);
    her.extras.headphones = true;
    her.leftArm = ArmPose::Cheer;
    her.rightArm = ArmPose::Cheer;
    her.expression = Expression::Happy;
    her.headTilt = -5;
    DrawShadow(canvas, 640, 614, 170);
    DrawFigure(canvas, her);
}

void FruitHarvest(Canvas& canvas) {
    Random random(1301);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawCloud(canvas, 640, 80, 1);
    DrawHills(canvas, 420, 60, p::kGrassFar, 0.3);
    DrawGround(canvas, 500, p::kGrass);
    for (double x : {180.0, 1100.0}) {
        DrawTree(canvas, x, 540, 1.35, p::kLeaf, p::kGrassShade);
        for (int i = 0; i < 6; ++i) {
            // Kind 0 goes on the left tree and kind 1 on the right. The spread covers x 70 to 290
            // or 990 to 1210, and the fruit follows its tree at once so that it lies over it.
            DrawFruit(canvas, x < 640 ? 0 : 1, x + random.Range(-110, 110), random.Range(250, 360), 1);
        }
    }
    DrawGrassTufts(canvas, random, 30, 520, 640, p::kGrassShade);
    Figure her = Her(600, 610, 1.5);
    her.leftArm = ArmPose::Cheer;
    her.rightArm = ArmPose::Down;
    her.expression = Expression::Happy;
    DrawShadow(canvas, 600, 614, 160);
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Left);
    DrawFruit(canvas, 0, hand.x, hand.y - 18, 1.5);
    DrawFruitBasket(canvas, 820, 610, 1.5);
    // Kinds 2 to 5 in a row at x 330, 390, 450 and 510, with every second one 12 lower.
    for (int i = 0; i < 4; ++i) DrawFruit(canvas, i + 2, 330 + i * 60, 605 + (i % 2) * 12, 1.1);
}

void Hurdles(Canvas& canvas) {
    Random random(1401);
    DrawSky(canvas, p::kSkyBright, p::kSkyDayLow);
    DrawCloud(canvas, 240, 120, 1);
    DrawCloud(canvas, 1000, 90, 1.2);
    DrawHills(canvas, 430, 50, p::kGrassFar, 1.9);
    DrawGround(canvas, 470, p::kGrass);
    canvas.Rect(0, 520, 1280, 120, 0, Paint::Fill(p::kTrack));
    for (double y : {548.0, 600.0}) canvas.Line({0, y}, {1280, y}, Paint::Stroke(p::kWhite, 4, 0.8));
    DrawHurdle(canvas, 200, 600, 1.2);
    DrawHurdle(canvas, 1080, 600, 1.2);
    DrawHurdle(canvas, 640, 610, 1.3);
    // Speed lines and dust where she took off.
    for (double y : {300.0, 340.0, 380.0}) canvas.Line({380, y}, {480, y}, Paint::Stroke(p::kWhite, 6, 0.9));
    for (const auto& puff : {Point{470, 600}, Point{500, 592}, Point{440, 604}}) {
        canvas.Circle(puff.x, puff.y, 14, Paint::Fill(p::kWhite, 0.8));
    }
    DrawShadow(canvas, 640, 612, 140);
    // Her y is 176 above the shadow at 612, and that gap shows the jump. Drawn after the hurdle at
    // 640, she passes in front of it.
    Figure her = Her(640, 436, 1.35);
    her.body = BodyPose::Jumping;
    her.leftArm = ArmPose::Cheer;
    her.rightArm = ArmPose::Reach;
    her.expression = Expression::Happy;
    DrawFigure(canvas, her);
    for (int i = 0; i < 5; ++i)
        DrawTwinkle(canvas, random.Range(700, 900), random.Range(140, 300), 10, p::kStarGold);
}

void PuppyAndBees(Canvas& canvas) {
    Random random(1501);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawSun(canvas, 140, 90, 40);
    DrawHills(canvas, 420, 50, p::kGrassFar, 2.4);
    DrawGround(canvas, 480, p::kGrass);
    DrawFence(canvas, 0, 1280, 500, p::kWoodPale);
    const std::string_view colors[] = {p::kBlossom, p::kStarGold, p::kLilac};
    for (int i = 0; i < 10; ++i) DrawFlower(canvas, 60 + i * 130, 620, 1.2, colors[i % 3]);
    DrawGrassTufts(canvas, random, 20, 520, 640, p::kGrassShade);
    Figure her = Her(420, 610, 1.5);
    her.rightArm = ArmPose::Reach;
    her.leftArm = ArmPose::HoldChest;
    her.expression = Expression::Surprised;
    DrawShadow(canvas, 420, 614, 160);
    DrawFigure(canvas, her);
    DrawShadow(canvas, 760, 614, 120);
    DrawDog(canvas, 760, 610, 1.45, true);
    // The line she drew: a shield arching over the dog.
    canvas.Path(PathData().M(600, 560).C(600, 330, 920, 330, 920, 560), Paint::Stroke(p::kInk, 16));
    // The same curve again, 10 wide over 16, which leaves an ink rim of 3 on both sides. The two
    // paths must stay identical. The arch is centred on the dog's x of 760 and peaks at y 387.5.
    canvas.Path(PathData().M(600, 560).C(600, 330, 920, 330, 920, 560), Paint::Stroke(p::kLilac, 10));
    const Point bees[] = {{1000, 200}, {1120, 300}, {900, 130}};
    for (int i = 0; i < 3; ++i) {
        for (int dot = 1; dot <= 5; ++dot) {
            // Dots 1, 2 and 3 are offset by (22, -2), (44, -20) and (66, -22). The odd ones sit 8
            // lower, so the trail wobbles as it leads up and to the right.
            canvas.Circle(bees[i].x + dot * 22, bees[i].y - dot * 10 + (dot % 2) * 8, 3,
                          Paint::Fill(p::kInkSoft, 0.6));
        }
        DrawBee(canvas, bees[i].x, bees[i].y, 1.5, -15 + i * 10);
    }
}

void RooftopSunset(Canvas& canvas) {
    Random random(1701);
    DrawSky(canvas, p::kSkyDusk, p::kSkySunsetLow);
    DrawSun(canvas, 900, 420, 70);
    DrawCloud(canvas, 300, 140, 1, p::kSkySunset, 0.9);
    DrawCloud(canvas, 1100, 200, 0.8, p::kSkySunset, 0.9);
    DrawTown(canvas, 520, p::kTownDusk, p::kTownDuskWindow, random);
    for (double x : {200.0, 240.0, 700.0}) {
        canvas.Path(PathData().M(x, 120).Q(x + 9, 110, x + 18, 120).Q(x + 27, 110, x + 36, 120),
                    InkLine(2.5));
    }
    DrawLedge(canvas, 520, p::kWoodPale, p::kWood);
    // Her origin lies 24 figure units below the ledge top: 24 * 1.5 = 36, so y is 556. The factor
    // and the scale argument must change together, or she no longer sits at the height of the
    // ledge.
    Figure her = Her(560, 520 + 24 * 1.5, 1.5);
    her.body = BodyPose::Sitting;
    her.leftArm = ArmPose::HoldChest;
    her.rightArm = ArmPose::HoldChest;
    her.expression = Expression::Smile;
    her.headTilt = 5;
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Left);
    DrawMug(canvas, hand.x + 15, hand.y + 22, 1.1, p::kPeach, true);
    DrawPlant(canvas, 260, 520, 1.2);
    DrawCat(canvas, 800, 520, 1.1, false);
}

}  // namespace artgen::scenes
