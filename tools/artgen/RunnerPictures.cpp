// The jump runner: her running frames and her jump, three meadow backgrounds that join edge to
// edge in any order, the obstacles, and the jump button.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Random.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

namespace {

// Her frames: 220 × 300, feet at the bottom; the game shows them at that size.
constexpr int kFrameWidth = 220;
// Changing the frame's height does not move her: kFrameFeet is a separate number, 8 above the
// bottom edge, and has to be changed with it.
constexpr int kFrameHeight = 300;
constexpr double kFrameFeet = 292;
constexpr double kFrameScale = 1.05;

// Backgrounds: 1920 × 1080, the ground's top (where she runs) 200 above the bottom.
constexpr int kBackgroundWidth = 1920;
constexpr int kBackgroundHeight = 1080;
// Written out as a number, so it does not follow kBackgroundHeight. The trees, bushes and flowers
// in Background also have fixed heights close to this line and must be moved by hand.
constexpr double kGroundTop = 880;

// Obstacles stand 40 pixels into the ground strip: the game sets their bottom on the bottom of
// the thin ground collider, half their size below her feet.
constexpr double kObstacleSink = 40;

// The common start for the running and jumping frames. Taking place, size and look from here keeps
// her from shifting or changing size when one picture replaces another.
Figure Runner() {
    Figure her;
    her.look = Velkie();
    her.expression = Expression::Happy;
    her.x = kFrameWidth / 2.0;
    her.y = kFrameFeet;
    her.scale = kFrameScale;
    return her;
}

// frame indexes kStrides directly, so it must be 0 to 3.
std::string RunningFrame(int frame) {
    // Four frames: a stride one way, passing, the other way, passing; up a little when passing.
    constexpr double kStrides[] = {1, 0.25, -1, -0.25};
    Figure her = Runner();
    her.body = BodyPose::Running;
    her.stride = kStrides[frame];
    // The arms swap halfway through the cycle: frames 0 and 1 have the left arm in front, frames 2
    // and 3 the right. They change together with the sign of the stride.
    her.leftArm = frame < 2 ? ArmPose::HoldFront : ArmPose::Down;
    her.rightArm = frame < 2 ? ArmPose::Down : ArmPose::HoldFront;
    // y grows downwards, so subtracting lifts her: frames 1 and 3 put her feet at 286, the others
    // at 292.
    her.y -= frame % 2 == 1 ? 6 : 0;
    her.headTilt = 4;
    Canvas canvas(kFrameWidth, kFrameHeight);
    // Placed from kFrameFeet and not from her.y, so the shadow stays on the ground while she bobs.
    // It is drawn first to lie beneath her.
    DrawShadow(canvas, kFrameWidth / 2.0, kFrameFeet + 2, 110);
    DrawFigure(canvas, her);
    return canvas.Finish();
}

// Unlike the running frames this one has no shadow, as she is off the ground.
std::string JumpFrame() {
    Figure her = Runner();
    her.body = BodyPose::Jumping;
    her.expression = Expression::Surprised;
    her.leftArm = ArmPose::Cheer;
    her.rightArm = ArmPose::Cheer;
    her.y -= 4;
    Canvas canvas(kFrameWidth, kFrameHeight);
    DrawFigure(canvas, her);
    return canvas.Finish();
}

// Far hills whose outline repeats every background width, so any two backgrounds join.
void DrawRepeatingHills(Canvas& canvas, double baseY, double height, std::string_view color, double phase) {
    PathData d;
    // The shape starts and ends 4 pixels below the ground's top, where DrawTrack later paints over
    // it, so no sliver of sky can show between hills and grass.
    d.M(0, kGroundTop + 4);
    for (int x = 0; x <= kBackgroundWidth; x += 40) {
        // t makes one full turn across the width, and the waves below use whole multiples of it, 2
        // and 5. Each wave therefore ends at the height where it began; a multiple such as 2.5
        // would leave a step at the join. The step of 40 divides 1920 exactly, so the last point
        // falls on the right edge.
        const double t = 2 * std::numbers::pi * x / kBackgroundWidth;
        // The bracket stays between 0.1 and 1, since the two waves add at most 0.45 either way.
        // For baseY = 760 and height = 260 the crest lies between 734 and 500.
        const double y =
            baseY - height * (0.55 + 0.3 * std::sin(2 * t + phase) + 0.15 * std::sin(5 * t + 2 * phase));
        d.L(x, y);
    }
    d.L(kBackgroundWidth, kGroundTop + 4).Z();
    canvas.Path(d, Paint::Fill(color));
}

void DrawTrack(Canvas& canvas, Random& random) {
    canvas.Rect(0, kGroundTop, kBackgroundWidth, kBackgroundHeight - kGroundTop, 0,
                Paint::Fill(p::kAutumnGround));
    canvas.Rect(0, kGroundTop, kBackgroundWidth, 34, 0, Paint::Fill(p::kGrass));
    // Starts 4 pixels inside the 34-pixel grass strip, so the two bands overlap without a gap.
    canvas.Rect(0, kGroundTop + 30, kBackgroundWidth, 8, 0, Paint::Fill(p::kGrassShade));
    // Pebbles in the path, kept off the edges so nothing is cut where two backgrounds meet.
    for (int i = 0; i < 26; ++i) {
        // The widest pebble reaches 16 from its centre, so the margin of 40 leaves at least 24
        // pixels clear at each side.
        const double x = random.Range(40, kBackgroundWidth - 40);
        const double y = random.Range(kGroundTop + 70, kBackgroundHeight - 30);
        canvas.Ellipse(x, y, random.Range(8, 16), random.Range(4, 7), Paint::Fill(p::kWoodPale));
    }
    // Eight tufts, from 60 to 1740. The next would be at 1980, which is 60 in the following
    // background, so the spacing carries on evenly across the join.
    for (int x = 60; x < kBackgroundWidth; x += 240) {
        canvas.Path(PathData().M(x, kGroundTop + 2).Q(x + 6, kGroundTop - 22, x + 12, kGroundTop + 2),
                    Paint::Fill(p::kGrassShade));
    }
}

// Paints from back to front: sky, clouds, hills, plants, then the track over their feet. number is
// 1 to 3, and 3 is handled by the default case.
std::string Background(int number) {
    Canvas canvas(kBackgroundWidth, kBackgroundHeight);
    // Each background has its own fixed seed, 701 to 703, so its pebbles differ from the others'.
    Random random(700 + number);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    // The glow reaches 2.4 times the radius, here 216 pixels, so it spans 1284 to 1716 and touches
    // neither side edge.
    if (number == 1) DrawSun(canvas, 1500, 200, 90);
    const double clouds[][3] = {{320, 180, 1.3}, {1100, 120, 0.9}, {1640, 300, 1.1}};
    for (const auto& cloud : clouds)
        DrawCloud(canvas, cloud[0] + number * 90, cloud[1] + number * 20, cloud[2]);
    // The hills' heights and phases must not depend on number: every background needs the same
    // outline at its edges for any two to join.
    DrawRepeatingHills(canvas, 760, 260, p::kGrassFar, 0.4);
    DrawRepeatingHills(canvas, 860, 150, p::kGrass, 2.1);
    switch (number) {
        case 1:
            DrawTree(canvas, 420, 846, 1.3, p::kLeaf, p::kGrassShade);
            DrawTree(canvas, 1320, 840, 1.0, p::kBlossom, p::kBlossomDeep);
            DrawBush(canvas, 760, 872, 0.9, p::kLeaf);
            break;
        case 2:
            DrawFence(canvas, 200, 900, 870, p::kWoodPale);
            DrawTree(canvas, 1500, 846, 1.2, p::kAutumnOrange, p::kAutumnRed);
            for (double x : {1100.0, 1160.0, 1230.0}) DrawFlower(canvas, x, 874, 1.1, p::kBlossom);
            break;
        default:
            DrawTree(canvas, 880, 846, 1.4, p::kLeaf, p::kGrassShade);
            DrawBush(canvas, 260, 872, 1.0, p::kLeaf);
            DrawBush(canvas, 1560, 872, 0.8, p::kBlossom);
            DrawButterfly(canvas, 1200, 640, 1.0, p::kBlossomDeep);
            break;
    }
    DrawTrack(canvas, random);
    return canvas.Finish();
}

// ---- obstacles: each picture's bottom 40 pixels go into the ground ----

struct Obstacle {
    const char* name;
    int width, height;
    // groundY is the line the obstacle stands on, not the picture's bottom edge; ObstaclePicture
    // works it out from the height.
    void (*draw)(Canvas&, double groundY);
};

// Heights hang on groundY, but the x values are fixed for the 200-pixel width in kObstacles. A new
// width there would not recentre the rock.
void Rock(Canvas& canvas, double groundY) {
    canvas.Path(PathData()
                    .M(14, groundY)
                    .Q(10, groundY - 90, 70, groundY - 118)
                    .Q(150, groundY - 140, 186, groundY - 60)
                    .Q(200, groundY - 20, 190, groundY)
                    .Z(),
                Inked(p::kCatGrey, 4));
    canvas.Path(PathData().M(60, groundY - 80).Q(90, groundY - 104, 130, groundY - 96),
                Paint::Stroke(p::kWhite, 6, 0.7));
    canvas.Path(PathData().M(110, groundY - 30).L(140, groundY - 56), InkLine(3));
}

// At this scale the feet reach 66 * 1.4 = 92.4 from the centre, which just fits the 200-pixel
// picture.
void Hurdle(Canvas& canvas, double groundY) { DrawHurdle(canvas, 100, groundY, 1.4); }

void Bush(Canvas& canvas, double groundY) {
    DrawBush(canvas, 100, groundY, 1.35, p::kLeaf);
    // The middle berry sits 22 higher than its neighbours. The exact comparison works because x is
    // taken from the same literal, so the two 104s must be changed together.
    for (double x : {60.0, 104.0, 146.0})
        canvas.Circle(x, groundY - 54 + (x == 104 ? -22 : 0), 8, Inked(p::kStrawberry, 2.5));
}

void Crates(Canvas& canvas, double groundY) {
    const auto crate = [&](double x, double y, double size) {
        canvas.Rect(x, y, size, size, 8, Inked(p::kWood, 4));
        canvas.Path(PathData().M(x + 10, y + 10).L(x + size - 10, y + size - 10),
                    Paint::Stroke(p::kWoodShade, 6));
        canvas.Path(PathData().M(x + size - 10, y + 10).L(x + 10, y + size - 10),
                    Paint::Stroke(p::kWoodShade, 6));
        canvas.Rect(x, y, size, size, 8, InkLine(4));
    };
    crate(14, groundY - 110, 110);
    crate(110, groundY - 90, 90);
    // Painted last, as it stands on the others. Its bottom is at -196 + 86 = -110, the top of the
    // left crate; the right crate is 20 lower.
    crate(52, groundY - 196, 86);
}

void Cone(Canvas& canvas, double groundY) {
    canvas.Rect(10, groundY - 20, 140, 24, 8, Inked(p::kAutumnOrange, 4));
    canvas.Path(PathData()
                    .M(32, groundY - 18)
                    .L(68, groundY - 196)
                    .Q(80, groundY - 210, 92, groundY - 196)
                    .L(128, groundY - 18)
                    .Z(),
                Inked(p::kAutumnOrange, 4));
    for (double y : {70.0, 130.0}) {
        const double half = 20 + (200 - y) * 0.2;
        canvas.Rect(80 - half, groundY - y - 14, half * 2, 24, 4, Paint::Fill(p::kWhite));
    }
    // The same path as the cone's fill, inked again because the white bands are painted across its
    // sides. Keep the two copies alike.
    canvas.Path(PathData()
                    .M(32, groundY - 18)
                    .L(68, groundY - 196)
                    .Q(80, groundY - 210, 92, groundY - 196)
                    .L(128, groundY - 18)
                    .Z(),
                InkLine(4));
}

// Each size must suit the fixed coordinates in its draw function, and the name becomes the last
// part of the picture's path.
constexpr Obstacle kObstacles[] = {
    {"Rock", 200, 180, Rock},     {"Hurdle", 200, 200, Hurdle}, {"Bush", 200, 160, Bush},
    {"Crates", 220, 260, Crates}, {"Cone", 160, 260, Cone},
};

std::string ObstaclePicture(const Obstacle& obstacle) {
    Canvas canvas(obstacle.width, obstacle.height);
    // For the cone, 260 pixels high, this gives 220.
    const double groundY = obstacle.height - kObstacleSink;
    DrawShadow(canvas, obstacle.width / 2.0, groundY + 4, obstacle.width * 0.8);
    obstacle.draw(canvas, groundY);
    return canvas.Finish();
}

// ---- interface ----

std::string JumpButton() {  // 200 × 200
    Canvas canvas(200, 200);
    // The same disc 8 pixels lower in a darker shade; what shows below the face reads as the
    // button's thickness.
    canvas.Circle(100, 108, 88, Paint::Fill(p::kLilacDeep));
    canvas.Circle(100, 100, 88, Paint::Outlined(p::kLilac, p::kWhite, 6));
    canvas.Path(
        PathData().M(100, 40).L(150, 100).L(120, 100).L(120, 150).L(80, 150).L(80, 100).L(50, 100).Z(),
        Paint::Outlined(p::kWhite, p::kWhite, 6));
    DrawTwinkle(canvas, 156, 54, 10, p::kStarGold);
    return canvas.Finish();
}

}  // namespace

// Nothing is drawn here. Each entry holds a path, a size and a function that makes the picture
// when it is called. The sizes repeat those given to the canvases, so change both together.
void AddRunnerPictures(std::vector<Picture>& pictures) {
    const std::string folder = "Texture2D/MiniGame/Jump/";
    for (int frame = 0; frame < 4; ++frame) {
        pictures.push_back({folder + "Run" + std::to_string(frame + 1), kFrameWidth, kFrameHeight,
                            [frame] { return RunningFrame(frame); }});
    }
    pictures.push_back({folder + "Down", kFrameWidth, kFrameHeight, JumpFrame});
    for (int number = 1; number <= 3; ++number) {
        pictures.push_back({folder + "Background" + std::to_string(number), kBackgroundWidth,
                            kBackgroundHeight, [number] { return Background(number); }});
    }
    for (const Obstacle& obstacle : kObstacles) {
        // Capturing by reference works here because obstacle refers to an element of kObstacles,
        // which lasts as long as the program. A local array would leave the function with a
        // dangling reference.
        pictures.push_back({folder + "Obstacle/" + obstacle.name, obstacle.width, obstacle.height,
                            [&obstacle] { return ObstaclePicture(obstacle); }});
    }
    pictures.push_back({folder + "JumpButton", 200, 200, JumpButton});
}

}  // namespace artgen
