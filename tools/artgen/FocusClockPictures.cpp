// The focus clock: her study room, her frames at the desk (studying, happy, disappointed and
// sulking), the countdown ring and the music icons.

#include <cmath>
#include <numbers>
#include <string>

#include "Catalogue.h"
#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

namespace {

constexpr int kRoomWidth = 1920;
constexpr int kRoomHeight = 1080;
// Height where the wall meets the floor. The plant is placed 10 below it and the rug 120 below, so
// both move with it.
constexpr double kFloorY = 860;

// Her frames: upper body behind her desk on a transparent canvas; the game places the canvas
// over the room with the desk's top at the same height in every frame.
constexpr int kFrameWidth = 760;
// The desk is drawn from kDeskTop with a height of 200, so 440 + 200 = 640 brings it exactly to
// the canvas's bottom edge. Change one of these numbers and the others must follow.
constexpr int kFrameHeight = 640;
constexpr double kHerX = 380;
// Lies 30 below kDeskTop, so the desk hides where the upper body ends. A pose's lift has to stay
// under 30: the highest, 18, puts the waist at 452, still 12 below the desk's top.
constexpr double kWaist = 470;
constexpr double kHerScale = 2;
constexpr double kDeskTop = 440;

// The rim is the widest stroke, kRingWidth + 8 = 52, so the ring reaches 236 + 26 = 262 from the
// centre and keeps 18 clear of the canvas's edge at 280.
constexpr int kRingSize = 560;
constexpr double kRingRadius = 236;
constexpr double kRingWidth = 44;

void StudyRoom(Canvas& canvas) {
    DrawRoom(canvas, p::kWallWarm, p::kPeach, kFloorY, p::kWoodPale, p::kWood);
    DrawWindow(canvas, 720, 150, 360, 300, p::kSkyDay, p::kSkyDayLow, p::kLilac);
    DrawCloud(canvas, 820, 240, 0.55);
    DrawCloud(canvas, 1000, 320, 0.35);
    DrawShelf(canvas, 160, 300, 420);
    DrawPictureFrame(canvas, 1560, 90, 150, 110);
    DrawPlant(canvas, 1760, kFloorY + 10, 2.2);
    // A soft rug under the desk, so the room has a floor to stand on at every window shape.
    canvas.Ellipse(560, kFloorY + 120, 520, 70, Paint::Fill(p::kLilacPale, 0.9));
}

// What differs between one desk frame and the next; the defaults give a plain face with both arms
// held in front. The frame table fills it with designated initialisers, which must name the fields
// in the order declared here.
struct Pose {
    Expression expression = Expression::Normal;
    ArmPose leftArm = ArmPose::HoldFront;
    ArmPose rightArm = ArmPose::HoldFront;
    double headTilt = 0;
    double lift = 0;  ///< how far she is raised (a hop), units of the frame
    bool tear = false;
    bool sparkles = false;
    bool huff = false;
};

// (x, y) is the pointed top. The drop hangs 18 below it and bulges 4 to each side, half of the
// curves' control offset of 8.
void DrawTear(Canvas& canvas, double x, double y) {
    canvas.Path(PathData().M(x, y).Q(x + 8, y + 14, x, y + 18).Q(x - 8, y + 14, x, y).Z(),
                Paint::Outlined(p::kInfoBlue, p::kInk, 2));
}

// Paints from back to front: the figure, then the marks around her face, then the desk and the
// things on it. Drawing the desk before her would leave her lower edge in view.
std::string DeskFrame(const Pose& pose) {
    Canvas canvas(kFrameWidth, kFrameHeight);
    Figure her;
    her.look = Velkie();
    her.body = BodyPose::UpperBody;
    her.expression = pose.expression;
    her.leftArm = pose.leftArm;
    her.rightArm = pose.rightArm;
    her.headTilt = pose.headTilt;
    her.x = kHerX;
    // The canvas's y grows downwards, so a positive lift is subtracted to raise her and a negative
    // one makes her sink.
    her.y = kWaist - pose.lift;
    her.scale = kHerScale;
    DrawFigure(canvas, her);
    // Taken from her.y rather than kWaist, so the marks rise and sink with her. With no lift it is
    // 470 - 236 = 234; with a lift of 18 it is 216. The head's tilt does not enter into it.
    const double faceY = her.y - 118 * kHerScale;  // the face centre, 118 units above the waist
    if (pose.tear) DrawTear(canvas, kHerX + 34, faceY + 48);
    if (pose.sparkles) {
        DrawTwinkle(canvas, kHerX - 230, faceY - 40, 22, p::kStarGold);
        DrawTwinkle(canvas, kHerX + 240, faceY - 10, 16, p::kStarGold);
        DrawStar(canvas, kHerX + 200, faceY - 110, 20, p::kStarGold, p::kStarGoldEdge, 12);
    }
    if (pose.huff) {
        // One stroke per side, mirrored by the sign: they start at x 230 and 530 and curve upwards
        // and away from her.
        for (double side : {-1.0, 1.0}) {
            const double x = kHerX + side * 150;
            canvas.Path(PathData().M(x, faceY + 40).Q(x + side * 30, faceY + 20, x + side * 24, faceY - 8),
                        Paint::Stroke(p::kInkSoft, 5, 0.8));
        }
    }
    DrawDesk(canvas, 40, kDeskTop, 680, 200);
    DrawDeskLamp(canvas, 120, kDeskTop, 1.3, true);
    DrawNotebook(canvas, kHerX, kDeskTop + 10, 1.6);
    DrawBookStack(canvas, 620, kDeskTop, 1.3);
    DrawMug(canvas, 530, kDeskTop + 4, 1, p::kLilac, true);
    return canvas.Finish();
}

// The ring's pieces: its pale track and its gold fill, which the clock fills radially.
void Ring(Canvas& canvas, std::string_view stroke, std::string_view edge) {
    // Divides by 2.0 so that an odd ring size would still give the exact centre.
    const double c = kRingSize / 2.0;
    // The edge goes first and 8 wider, so the narrower stroke over it leaves a rim of 4 inside and
    // outside.
    canvas.Circle(c, c, kRingRadius, Paint::Stroke(edge, kRingWidth + 8));
    canvas.Circle(c, c, kRingRadius, Paint::Stroke(stroke, kRingWidth));
}
std::string RingTrack() {
    Canvas canvas(kRingSize, kRingSize);
    const double c = kRingSize / 2.0;
    // The face inside the ring, where the countdown stands.
    canvas.Circle(c, c, kRingRadius - kRingWidth / 2 - 6, Paint::Outlined(p::kCream, p::kLilacPale, 6));
    // The disc's outline ends at 208 + 3 = 211 and the ring's inner rim at 236 - 26 = 210, so the
    // ring, drawn second, covers the seam without a gap.
    Ring(canvas, p::kLilacPale, p::kLilacPale);
    for (int hour = 0; hour < 12; ++hour) {
        // Measured clockwise from twelve o'clock, which is why x takes the sine and y the negated
        // cosine: hour 3 gives a quarter turn and lands straight to the right of the centre.
        const double angle = hour * std::numbers::pi / 6;
        // Ticks start at 236 - 22 - 26 = 188 and end at 206 for hours 0, 3, 6 and 9 or at 198 for
        // the rest, all within the disc's radius of 208.
        const double inner = kRingRadius - kRingWidth / 2 - 26;
        const double outer = inner + (hour % 3 == 0 ? 18 : 10);
        canvas.Line({c + inner * std::sin(angle), c - inner * std::cos(angle)},
                    {c + outer * std::sin(angle), c - outer * std::cos(angle)},
                    Paint::Stroke(p::kInkSoft, 4));
    }
    return canvas.Finish();
}
// Has the track's canvas size and radius, so the two line up when stacked, and leaves out the disc
// so that the face stays visible through it.
std::string RingFill() {
    Canvas canvas(kRingSize, kRingSize);
    Ring(canvas, p::kStarGold, p::kStarGoldEdge);
    return canvas.Finish();
}

// Designed on a 96 grid and multiplied by s, outline included: at 112, s is about 1.17 and the
// disc's radius about 51.
void MusicIcon(Canvas& canvas, double size, bool on) {
    const double s = size / 96;
    canvas.Circle(48 * s, 48 * s, 44 * s, Paint::Outlined(on ? p::kLilac : p::kLilacPale, p::kInk, 3 * s));
    DrawMusicNote(canvas, 44 * s, 70 * s, 0.9 * s, on ? p::kWhite : p::kInkSoft, true);
}

}  // namespace

// Appends to the list and leaves earlier entries alone. Each entry carries a callable that draws
// the picture, and its stated size has to match the canvas which that callable makes.
void AddFocusClockPictures(std::vector<Picture>& pictures) {
    const std::string folder = "Texture2D/FocusClock/";
    pictures.push_back({folder + "Room", kRoomWidth, kRoomHeight, [] {
                            Canvas canvas(kRoomWidth, kRoomHeight);
                            StudyRoom(canvas);
                            return canvas.Finish();
                        }});
    struct Frame {
        const char* name;
        Pose pose;
    };
    // Names end up as the last part of the path, so they must differ. Within a set the poses
    // change little: Idle2 alters only the expression of Idle1, Studying3 only that of Studying1,
    // and Happy2 only adds a lift to Happy1.
    const Frame frames[] = {
        {"Idle1",
         {.expression = Expression::Smile, .leftArm = ArmPose::Down, .rightArm = ArmPose::HoldChest}},
        {"Idle2",
         {.expression = Expression::Sleeping, .leftArm = ArmPose::Down, .rightArm = ArmPose::HoldChest}},
        {"Studying1", {.expression = Expression::Normal, .headTilt = 4}},
        {"Studying2", {.expression = Expression::Normal, .headTilt = 1, .lift = 3}},
        {"Studying3", {.expression = Expression::Sleeping, .headTilt = 4}},
        {"Happy1",
         {.expression = Expression::Happy,
          .leftArm = ArmPose::Cheer,
          .rightArm = ArmPose::Cheer,
          .sparkles = true}},
        {"Happy2",
         {.expression = Expression::Happy,
          .leftArm = ArmPose::Cheer,
          .rightArm = ArmPose::Cheer,
          .lift = 18,
          .sparkles = true}},
        {"Fail1",
         {.expression = Expression::Sad, .leftArm = ArmPose::Down, .rightArm = ArmPose::Down, .headTilt = 6}},
        {"Fail2",
         {.expression = Expression::Sad,
          .leftArm = ArmPose::Down,
          .rightArm = ArmPose::Down,
          .headTilt = 10,
          .lift = -6,
          .tear = true}},
        {"Sulk1",
         {.expression = Expression::Angry,
          .leftArm = ArmPose::HoldChest,
          .rightArm = ArmPose::HoldChest,
          .headTilt = -8}},
        {"Sulk2",
         {.expression = Expression::Angry,
          .leftArm = ArmPose::HoldChest,
          .rightArm = ArmPose::HoldChest,
          .headTilt = -10,
          .lift = 4,
          .huff = true}},
    };
    for (const Frame& frame : frames) {
        // The pose is copied into the callable because the table is a local array, gone once this
        // function returns.
        pictures.push_back({folder + "Velkie/" + frame.name, kFrameWidth, kFrameHeight,
                            [pose = frame.pose] { return DeskFrame(pose); }});
    }
    pictures.push_back({folder + "RingTrack", kRingSize, kRingSize, RingTrack});
    pictures.push_back({folder + "RingFill", kRingSize, kRingSize, RingFill});
    pictures.push_back({folder + "PictoIcon_Music_On", 96, 96, [] {
                            Canvas canvas(96, 96);
                            MusicIcon(canvas, 96, true);
                            return canvas.Finish();
                        }});
    pictures.push_back({folder + "ButtonMusic", 112, 112, [] {
                            Canvas canvas(112, 112);
                            MusicIcon(canvas, 112, true);
                            return canvas.Finish();
                        }});
}

}  // namespace artgen
