/*
 * Adds the pictures of a match-3 game to a list of Picture entries, each holding a path, a size
 * and a function that draws it. Registering draws nothing: AddPicture wraps a drawing function so
 * that, when the entry is called, it gets a fresh canvas of the listed size and the finished
 * string comes back. The drawing functions keep no state and use fixed pixel coordinates, so a
 * size in the list must match the one its function was laid out for. Within a picture, later
 * shapes cover earlier ones.
 */
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"
#include "Svg.h"

// The match-3 game: six fruits that tell apart by colour and by shape, the pale tile under each
// cell, the board's frame, the orchard backdrop, the burst a removed fruit leaves, the spark under
// a floating score, the mode panel with its two cards, the score panel, and Velkie's five faces
// that change at every removal.

namespace artgen {
namespace {
namespace p = palette;

constexpr int kFruit = 128;

// Each fruit is drawn around (64, 68) inside the 128 px cell, a soft shadow under it.
void FruitShadow(Canvas& canvas) { canvas.Ellipse(64, 112, 36, 7, Paint::Fill(p::kInk, 0.18)); }

void Apple(Canvas& canvas) {
    FruitShadow(canvas);
    // The outline runs from the dip at the top down the left side, through the notch at (64, 104)
    // and back up the right. The right half mirrors the left about x = 64 (34 and 94, 10 and 118),
    // so a point changed on one side needs its partner changed too.
    canvas.Path(PathData()
                    .M(64, 36)
                    .C(28, 14, 10, 66, 34, 96)
                    .Q(48, 112, 64, 104)
                    .Q(80, 112, 94, 96)
                    .C(118, 66, 100, 14, 64, 36)
                    .Z(),
                Inked(p::kApple, 4));
    canvas.Path(PathData().M(64, 38).Q(62, 24, 70, 16), InkLine(4));
    canvas.Path(PathData().M(68, 26).Q(86, 10, 96, 24).Q(82, 34, 68, 26).Z(), Inked(p::kLeaf, 3));
    canvas.Ellipse(44, 56, 7, 11, Paint::Fill(p::kWhite, 0.7));
}

void Orange(Canvas& canvas) {
    FruitShadow(canvas);
    canvas.Circle(64, 70, 40, Inked(p::kOrange, 4));
    for (const auto& dot : {Point{50, 84}, Point{78, 88}, Point{86, 62}, Point{60, 98}})
        canvas.Circle(dot.x, dot.y, 2, Paint::Fill(p::kPeachDeep));
    canvas.Circle(64, 32, 4, Inked(p::kLeaf, 2.5));
    canvas.Path(PathData().M(66, 30).Q(82, 12, 98, 24).Q(82, 36, 66, 30).Z(), Inked(p::kLeaf, 3));
    canvas.Ellipse(46, 56, 8, 11, Paint::Fill(p::kWhite, 0.65));
}

void Grapes(Canvas& canvas) {
    FruitShadow(canvas);
    canvas.Path(PathData().M(64, 34).Q(66, 20, 80, 14), InkLine(4));
    canvas.Path(PathData().M(66, 26).Q(46, 10, 36, 24).Q(50, 34, 66, 26).Z(), Inked(p::kLeaf, 3));
    // The rows hold 3, 4, 3 and 2 grapes. Centres in a row are about 20 px apart against a
    // diameter of 24, so the grapes overlap and the order of the list decides which lies in front:
    // lower rows cover upper ones.
    for (const auto& grape :
         {Point{44, 46}, Point{64, 42}, Point{84, 46}, Point{34, 66}, Point{54, 64}, Point{74, 64},
          Point{94, 66}, Point{44, 84}, Point{64, 84}, Point{84, 84}, Point{54, 102}, Point{74, 102}}) {
        canvas.Circle(grape.x, grape.y, 12, Inked(p::kGrape, 3));
        canvas.Circle(grape.x - 4, grape.y - 4, 3, Paint::Fill(p::kWhite, 0.6));
    }
}

void Pear(Canvas& canvas) {
    FruitShadow(canvas);
    canvas.Path(PathData()
                    .M(64, 24)
                    .C(48, 24, 48, 50, 38, 62)
                    .C(20, 84, 36, 108, 64, 108)
                    .C(92, 108, 108, 84, 90, 62)
                    .C(80, 50, 80, 24, 64, 24)
                    .Z(),
                Inked(p::kPear, 4));
    canvas.Path(PathData().M(64, 26).Q(64, 14, 72, 8), InkLine(4));
    canvas.Path(PathData().M(70, 16).Q(86, 6, 94, 18).Q(82, 24, 70, 16).Z(), Inked(p::kLeaf, 3));
    canvas.Ellipse(50, 78, 6, 11, Paint::Fill(p::kWhite, 0.6));
}

void Lemon(Canvas& canvas) {
    FruitShadow(canvas);
    canvas.Path(PathData()
                    .M(18, 70)
                    .Q(24, 52, 40, 40)
                    .C(60, 26, 88, 30, 102, 50)
                    .Q(110, 60, 112, 70)
                    .Q(106, 88, 90, 98)
                    .C(70, 112, 42, 108, 28, 88)
                    .Q(20, 80, 18, 70)
                    .Z(),
                Inked(p::kWarningYellow, 4));
    canvas.Path(PathData().M(98, 44).Q(110, 26, 118, 36).Q(110, 46, 98, 44).Z(), Inked(p::kLeaf, 3));
    canvas.Ellipse(48, 60, 12, 6, Paint::Fill(p::kWhite, 0.7));
}

void Blueberry(Canvas& canvas) {
    FruitShadow(canvas);
    canvas.Circle(46, 78, 26, Inked(p::kBookBlue, 4));
    canvas.Circle(82, 80, 26, Inked(p::kInfoBlue, 4));
    canvas.Circle(64, 50, 26, Inked(p::kBookBlue, 4));
    // Crowns and highlights wait until the three berries are down; painted berry by berry, the top
    // one would cover the highlight at (70, 70) of the berry on the right.
    for (const auto& berry : {Point{46, 78}, Point{82, 80}, Point{64, 50}}) {
        // The crown each blueberry carries.
        canvas.Path(PathData()
                        .M(berry.x - 7, berry.y - 4)
                        .L(berry.x, berry.y + 4)
                        .L(berry.x + 7, berry.y - 4)
                        .M(berry.x, berry.y - 8)
                        .L(berry.x, berry.y + 4),
                    Paint::Stroke(p::kInk, 3));
        canvas.Circle(berry.x - 12, berry.y - 10, 4, Paint::Fill(p::kWhite, 0.6));
    }
}

void IceTile(Canvas& canvas) {
    canvas.Rect(4, 4, 120, 120, 22, Paint::Outlined(p::kCream, p::kLilacPale, 4, 0.92));
    canvas.Rect(14, 14, 100, 100, 16, Paint::Stroke(p::kWhite, 3, 0.8));
    canvas.Path(PathData().M(24, 40).Q(30, 26, 44, 22), Paint::Stroke(p::kWhite, 5, 0.9));
}

void BoardFrame(Canvas& canvas) {  // 864 x 1088: 6.75 x 8.5 cells of 128 px
    // A darker slab 8 px lower than the sheet shows below it as an edge. The sheet's 10 px stroke
    // is centred on its outline and reaches x 1 and 863, just inside the 864 px canvas.
    canvas.Rect(6, 14, 852, 1068, 64, Paint::Fill(p::kLilacDeep));
    const std::string paper = canvas.LinearGradient({{0, p::kLilacPale}, {1, p::kWallLilac}});
    canvas.Rect(6, 6, 852, 1064, 64, Paint::Outlined(paper, p::kLilac, 10));
    canvas.Rect(24, 24, 816, 1028, 48, Paint::Stroke(p::kWhite, 4, 0.7));
    DrawStar(canvas, 40, 40, 20, p::kStarGold, p::kStarGoldEdge, -10);
    DrawStar(canvas, 824, 1040, 20, p::kStarGold, p::kStarGoldEdge, 10);
}

void Backdrop(Canvas& canvas) {  // 1920 x 1080: an orchard under a spring sky
    DrawSky(canvas, p::kSkyBright, p::kSkySpringLow);
    DrawSun(canvas, 1700, 150, 70);
    DrawCloud(canvas, 300, 140, 1.4);
    DrawCloud(canvas, 1260, 90, 1.1);
    // Far hills, near hills and ground are painted in that order, at y 760, 860 and 930, so the
    // nearer band covers the foot of the one behind.
    DrawHills(canvas, 760, 160, p::kGrassFar, 0.3, 4);
    DrawHills(canvas, 860, 140, p::kGrass, 1.2, 3);
    DrawGround(canvas, 930, p::kGrassShade);
    for (const double x : {120.0, 420.0, 1500.0, 1800.0}) {
        DrawTree(canvas, x, 930, 1.5, p::kLeaf, p::kGrassShade);
        // The remainder keeps the fruit kind between 0 and 5, and the cast is needed because %
        // takes no double. At x = 120 the kinds are 0 and 1.
        DrawFruit(canvas, static_cast<int>(x) % 6, x - 30, 760, 1.2);
        DrawFruit(canvas, static_cast<int>(x + 1) % 6, x + 34, 800, 1.2);
    }
    for (const double x : {250.0, 650.0, 1300.0, 1660.0}) DrawFlower(canvas, x, 1000, 1.4, p::kBlossom);
}

void DrawBurst(Canvas& canvas, int frame) {  // 192 x 192, frames 1 … 6
    // Runs t from 0 at frame 1 to 1 at frame 6; a frame outside that range would push sizes and
    // opacities past their ends.
    const double t = (frame - 1) / 5.0;
    const double fade = 1 - t * 0.8;
    // The disc is gone by the last frame, while the rings drop to an opacity of 0.2, and the wider
    // one ends at radius 80 plus a 2 px half stroke, inside the 96 px available.
    canvas.Circle(96, 96, 20 + 26 * t, Paint::Fill(p::kBlossom, 0.75 * (1 - t)));
    canvas.Circle(96, 96, 30 + 50 * t, Paint::Stroke(p::kStarGoldEdge, 10 - 6 * t, fade));
    canvas.Circle(96, 96, 22 + 40 * t, Paint::Stroke(p::kWhite, 4, fade));
    for (int ray = 0; ray < 8; ++ray) {
        // Eight rays 45 degrees apart, with the whole wheel turned 6 degrees further in each
        // frame.
        const double angle = ray * 45 + frame * 6;
        Group spin(canvas, Place(96, 96, 1, angle), fade);
        // A ray runs from 24 to 50 px from the centre at t = 0 and from 64 to 80 at t = 1, so it
        // flies outward while shrinking from 26 to 16.
        const double inner = 24 + 40 * t, outer = inner + 26 - 10 * t;
        canvas.Line({0, -inner}, {0, -outer},
                    Paint::Stroke(ray % 2 ? p::kBlossomDeep : p::kStarGoldEdge, 8 - 4 * t));
    }
    DrawTwinkle(canvas, 96 - 50 * t, 96 - 56 * t, 12 - 6 * t, p::kStarGold, fade);
    DrawTwinkle(canvas, 96 + 58 * t, 96 + 40 * t, 10 - 5 * t, p::kLilac, fade);
}

void ScoreSpark(Canvas& canvas) {  // 96 x 96, behind the "10"
    canvas.Circle(48, 48, 40, Paint::Fill(p::kSunGlow, 0.85));
    DrawTwinkle(canvas, 18, 22, 8, p::kStarGold);
    DrawTwinkle(canvas, 80, 74, 6, p::kStarGold);
}

void ModePanel(Canvas& canvas) {  // 1000 x 640
    canvas.Rect(4, 12, 992, 624, 48, Paint::Fill(p::kLilacDeep));
    canvas.Rect(4, 4, 992, 624, 48, Paint::Outlined(p::kCream, p::kLilac, 6));
    const std::string band = canvas.LinearGradient({{0, p::kLilacPale}, {1, p::kLilac}}, 0, 0, 1, 0);
    canvas.Rect(250, 14, 500, 96, 40, Paint::Outlined(band, p::kWhite, 4));
    DrawFruit(canvas, 0, 200, 62, 1.4);
    DrawFruit(canvas, 2, 800, 62, 1.4);
    DrawTwinkle(canvas, 60, 580, 10, p::kLilac);
    DrawTwinkle(canvas, 940, 110, 10, p::kStarGold);
}

void ModeCard(Canvas& canvas, bool timed) {  // 400 x 200
    canvas.Rect(4, 4, 392, 192, 32, Paint::Outlined(p::kLilacPale, p::kLilac, 4));
    if (timed) {
        DrawAlarmClock(canvas, 200, 150, 1.6);
    } else {
        // An endless loop of fruits.
        canvas.Path(PathData()
                        .M(130, 100)
                        .C(130, 40, 200, 40, 200, 100)
                        .C(200, 160, 270, 160, 270, 100)
                        .C(270, 40, 200, 40, 200, 100)
                        .C(200, 160, 130, 160, 130, 100)
                        .Z(),
                    Paint::Stroke(p::kLilac, 10));
        // The loop crosses itself at (200, 100), the middle of the card, and the fruits cover its
        // outer turns at x 130 and 270.
        DrawFruit(canvas, 1, 130, 100, 1.3);
        DrawFruit(canvas, 3, 270, 100, 1.3);
    }
}

void ScorePanel(Canvas& canvas) {  // 560 x 240
    canvas.Rect(4, 10, 552, 226, 36, Paint::Fill(p::kLilacDeep));
    canvas.Rect(4, 4, 552, 222, 36, Paint::Outlined(p::kCream, p::kLilac, 5));
    DrawStar(canvas, 516, 40, 16, p::kStarGold, p::kStarGoldEdge, 12);
}

void Medium(Canvas& canvas, Expression expression, ArmPose left, ArmPose right, double tilt) {  // 540 x 720
    canvas.Rect(8, 8, 524, 704, 60, Paint::Fill(p::kCream, 0.55));
    Figure her;
    her.look = Velkie();
    her.expression = expression;
    her.body = BodyPose::UpperBody;
    her.leftArm = left;
    her.rightArm = right;
    her.headTilt = tilt;
    // Small enough that raised and waving arms stay inside the card.
    her.x = 270;
    her.y = 712;
    her.scale = 2.75;
    DrawFigure(canvas, her);
}

void AddPicture(std::vector<Picture>& pictures, std::string path, int width, int height,
                std::function<void(Canvas&)> draw) {
    // The closure outlives this call, so it captures the size and the function by value. Size in
    // the entry and size of the canvas come from the same two arguments and cannot drift apart.
    pictures.push_back({std::move(path), width, height, [width, height, draw] {
                            Canvas canvas(width, height);
                            draw(canvas);
                            return canvas.Finish();
                        }});
}

}  // namespace

void AddMatch3Pictures(std::vector<Picture>& pictures) {
    const std::string game = "Texture2D/MiniGame/XiaoXiaoLe/";
    // The position in this table is the number in the file name, Fruit0 for the apple to Fruit5
    // for the blueberry; reordering changes which picture a name stands for, and the loop's 6 must
    // match the length.
    void (*const fruits[])(Canvas&) = {Apple, Orange, Grapes, Pear, Lemon, Blueberry};
    for (int kind = 0; kind < 6; ++kind)
        AddPicture(pictures, game + "Fruit" + std::to_string(kind), kFruit, kFruit, fruits[kind]);
    AddPicture(pictures, game + "IceTile", kFruit, kFruit, IceTile);
    AddPicture(pictures, game + "BoardFrame", 864, 1088, BoardFrame);
    AddPicture(pictures, game + "Backdrop", 1920, 1080, Backdrop);
    for (int frame = 1; frame <= 6; ++frame)
        AddPicture(pictures, game + "Burst" + std::to_string(frame), 192, 192,
                   [frame](Canvas& canvas) { DrawBurst(canvas, frame); });
    AddPicture(pictures, game + "ScoreSpark", 96, 96, ScoreSpark);
    AddPicture(pictures, game + "ModePanel", 1000, 640, ModePanel);
    AddPicture(pictures, game + "ModeEndless", 400, 200, [](Canvas& canvas) { ModeCard(canvas, false); });
    AddPicture(pictures, game + "ModeTimed", 400, 200, [](Canvas& canvas) { ModeCard(canvas, true); });
    AddPicture(pictures, game + "ScorePanel", 560, 240, ScorePanel);

    const struct {
        Expression expression;
        ArmPose left, right;
        double tilt;
    } faces[] = {
        {Expression::Smile, ArmPose::Down, ArmPose::HoldChest, 4},
        {Expression::Happy, ArmPose::Cheer, ArmPose::Cheer, 0},
        {Expression::Wink, ArmPose::Down, ArmPose::Wave, -6},
        {Expression::Surprised, ArmPose::HoldChest, ArmPose::HoldChest, 0},
        {Expression::Shy, ArmPose::HoldFront, ArmPose::HoldFront, -5},
    };
    for (int n = 1; n <= 5; ++n) {
        // Names count from 1 and the table from 0, so medium1 is the smile and medium5 the shy
        // face. The closure below copies the row, since the table is gone once this function
        // returns.
        const auto& face = faces[n - 1];
        AddPicture(
            pictures, "Texture2D/Velkie/Medium/medium" + std::to_string(n), 540, 720,
            [face](Canvas& canvas) { Medium(canvas, face.expression, face.left, face.right, face.tilt); });
    }
}

}  // namespace artgen
