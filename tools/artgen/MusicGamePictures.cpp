/*
 * Registers a rhythm game's pictures: seven foods, a twelve-frame burst, a background and a list
 * row. The foods are plain drawing functions listed in a table, and the closure made at
 * registration gives them a canvas when it is called; the burst, the background and the row make
 * their own canvas and return the finished string. Nothing is drawn while the list is being
 * filled. Shapes are placed by fixed coordinates with the furthest back first, so sizes named at
 * registration must agree with those the functions draw for.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "Catalogue.h"
#include "Character.h"
#include "Palette.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

// The rhythm game: seven foods that pop up in time with the music, the twelve frames of the
// burst when one is tapped, and the picnic cloth the foods sit on. Foods are drawn on a
// transparent 200 x 200 square with a soft shadow under them, each with the house outline.
namespace {

constexpr int kFoodSize = 200;
constexpr int kBurstSize = 240;
constexpr int kBurstFrames = 12;
constexpr std::string_view kOutline = p::kInk;

void Shadow(Canvas& canvas) { canvas.Ellipse(100, 176, 62, 12, Paint::Fill(p::kInk, 0.18)); }

void Shine(Canvas& canvas, double x, double y, double rx, double ry) {
    canvas.Ellipse(x, y, rx, ry, Paint::Fill(p::kWhite, 0.6));
}

void Strawberry(Canvas& canvas) {
    Shadow(canvas);
    const PathData berry = PathData()
                               .M(100, 170)
                               .C(52, 140, 34, 92, 50, 70)
                               .C(66, 48, 134, 48, 150, 70)
                               .C(166, 92, 148, 140, 100, 170)
                               .Z();
    canvas.Path(berry, Paint::Outlined("#F2617A", kOutline, 6));
    // The first seed names its type, from which the loop deduces Point; the bare braces after it
    // depend on that.
    for (const Point seed :
         {Point{76, 90}, {100, 84}, {124, 90}, {88, 112}, {112, 112}, {100, 138}, {70, 116}, {130, 116}}) {
        canvas.Ellipse(seed.x, seed.y, 3, 5, Paint::Fill(p::kStarGold));
    }
    const PathData leaves =
        PathData().M(100, 62).L(70, 46).L(86, 60).L(76, 34).L(100, 52).L(124, 34).L(114, 60).L(130, 46).Z();
    canvas.Path(leaves, Paint::Outlined("#7CCB8A", kOutline, 5));
    canvas.Line({100, 50}, {104, 26}, Paint::Stroke(kOutline, 6));
    Shine(canvas, 70, 82, 8, 14);
}

void Donut(Canvas& canvas) {
    Shadow(canvas);
    canvas.Circle(100, 100, 70, Paint::Outlined("#E8B57A", kOutline, 6));
    const PathData icing = PathData()
                               .M(42, 96)
                               .C(44, 52, 156, 52, 158, 96)
                               .C(158, 112, 148, 116, 140, 110)
                               .C(132, 128, 118, 124, 112, 134)
                               .C(100, 142, 90, 128, 80, 134)
                               .C(64, 138, 62, 118, 52, 118)
                               .C(42, 116, 42, 104, 42, 96)
                               .Z();
    canvas.Path(icing, Paint::Outlined(p::kButtonRose, kOutline, 5));
    // The hole is an opaque cream disc laid over dough and icing, so what lies behind the picture
    // does not show through it.
    canvas.Circle(100, 100, 20, Paint::Outlined(p::kCream, kOutline, 6));
    const std::string_view sprinkles[] = {p::kWhite, p::kStarGold, p::kInfoBlue, p::kNoticeMint};
    const Point spots[] = {{70, 78},  {88, 66},   {118, 68},  {136, 84},
                           {64, 102}, {136, 104}, {104, 124}, {80, 120}};
    for (int i = 0; i < 8; ++i) {
        // The sprinkle is a bar centred on its own origin, so the group turns it about its middle:
        // 0, 47, 94 degrees and so on. Four colours repeat over the eight spots.
        Group turn(canvas, Place(spots[i].x, spots[i].y, 1, i * 47.0));
        canvas.Rect(-7, -2.5, 14, 5, 2.5, Paint::Fill(sprinkles[i % 4]));
    }
}

void Cupcake(Canvas& canvas) {
    Shadow(canvas);
    const PathData cup = PathData().M(52, 104).L(148, 104).L(134, 172).L(66, 172).Z();
    canvas.Path(cup, Paint::Outlined(p::kInfoBlue, kOutline, 6));
    for (const double x : {76.0, 100.0, 124.0})
        canvas.Line({x, 110}, {x + (x - 100) * 0.15, 166}, Paint::Stroke(kOutline, 3, 0.5));
    // Closing the path draws a straight lower edge at y 108, 4 px below the cup's rim at 104, so
    // the cream hides the rim.
    const PathData cream = PathData()
                               .M(44, 108)
                               .C(30, 90, 50, 70, 66, 74)
                               .C(66, 50, 100, 40, 112, 58)
                               .C(132, 48, 156, 66, 146, 84)
                               .C(166, 88, 162, 112, 150, 108)
                               .Z();
    canvas.Path(cream, Paint::Outlined(p::kCream, kOutline, 6));
    canvas.Circle(104, 42, 14, Paint::Outlined("#E8475F", kOutline, 5));
    canvas.Line({104, 28}, {114, 14}, Paint::Stroke(kOutline, 4));
    Shine(canvas, 98, 38, 4, 5);
}

// Match3Pictures.cpp has an Apple of its own; both sit in unnamed namespaces, so they do not
// clash. This one is laid out for 200 px, that one for 128.
void Apple(Canvas& canvas) {
    Shadow(canvas);
    const PathData apple = PathData()
                               .M(100, 58)
                               .C(130, 40, 166, 56, 164, 98)
                               .C(162, 140, 132, 174, 112, 168)
                               .C(104, 166, 96, 166, 88, 168)
                               .C(68, 174, 38, 140, 36, 98)
                               .C(34, 56, 70, 40, 100, 58)
                               .Z();
    canvas.Path(apple, Paint::Outlined("#F07A5A", kOutline, 6));
    canvas.Line({100, 60}, {96, 30}, Paint::Stroke(kOutline, 7));
    const PathData leaf = PathData().M(102, 40).C(116, 20, 142, 22, 148, 30).C(134, 44, 114, 46, 102, 40).Z();
    canvas.Path(leaf, Paint::Outlined("#7CCB8A", kOutline, 5));
    Shine(canvas, 64, 88, 9, 18);
}

void Cookie(Canvas& canvas) {
    Shadow(canvas);
    canvas.Circle(100, 100, 68, Paint::Outlined("#E2A968", kOutline, 6));
    canvas.Circle(100, 100, 56, Paint::Stroke("#C98A4E", 4, 0.6));
    for (const Point chip :
         {Point{76, 80}, {112, 72}, {130, 104}, {96, 108}, {72, 124}, {112, 134}, {86, 92}}) {
        canvas.Ellipse(chip.x, chip.y, 8, 6, Paint::Fill("#7A4A2A"));
    }
}

void RiceBall(Canvas& canvas) {
    Shadow(canvas);
    const PathData rice = PathData()
                              .M(100, 34)
                              .C(120, 34, 170, 120, 166, 146)
                              .C(162, 170, 38, 170, 34, 146)
                              .C(30, 120, 80, 34, 100, 34)
                              .Z();
    canvas.Path(rice, Paint::Outlined(p::kWhite, kOutline, 6));
    // The patch runs down to 170, past the body's lowest point at 164, so it wraps the bottom
    // edge. Its top at 122 leaves room for the smile, whose curve dips to 116.
    canvas.Rect(70, 122, 60, 48, 8, Paint::Outlined("#3F5A4A", kOutline, 5));
    // A little face, because everything in this house smiles.
    canvas.Circle(84, 104, 5, Paint::Fill(kOutline));
    canvas.Circle(116, 104, 5, Paint::Fill(kOutline));
    canvas.Path(PathData().M(92, 112).Q(100, 120, 108, 112), Paint::Stroke(kOutline, 4));
    canvas.Ellipse(72, 114, 8, 5, Paint::Fill(p::kBlush, 0.8));
    canvas.Ellipse(128, 114, 8, 5, Paint::Fill(p::kBlush, 0.8));
}

void IceCream(Canvas& canvas) {
    // The cone's tip needs a narrower and lower shadow than the other foods, so this replaces the
    // call to Shadow.
    canvas.Ellipse(100, 182, 34, 8, Paint::Fill(p::kInk, 0.18));
    const PathData cone = PathData().M(62, 96).L(138, 96).L(100, 180).Z();
    canvas.Path(cone, Paint::Outlined("#E8B57A", kOutline, 6));
    canvas.Line({78, 104}, {112, 150}, Paint::Stroke("#C98A4E", 3));
    canvas.Line({122, 104}, {92, 146}, Paint::Stroke("#C98A4E", 3));
    canvas.Circle(100, 74, 40, Paint::Outlined(p::kNoticeMint, kOutline, 6));
    canvas.Circle(78, 94, 18, Paint::Outlined(p::kNoticeMint, kOutline, 5));
    canvas.Circle(122, 94, 18, Paint::Outlined(p::kNoticeMint, kOutline, 5));
    canvas.Circle(100, 30, 11, Paint::Outlined("#E8475F", kOutline, 5));
    Shine(canvas, 86, 60, 7, 10);
}

using Drawing = void (*)(Canvas&);
// The order gives the file numbers, food1 for the strawberry to food7 for the ice cream. The
// registering loop counts to 7 on its own and must be changed along with this table.
constexpr Drawing kFoods[] = {Strawberry, Donut, Cupcake, Apple, Cookie, RiceBall, IceCream};

/// One frame of the burst: a ring that widens and fades, sparks flying out, a star at the heart
/// that shrinks away. `frame` 1 … 12.
std::string BurstFrame(int frame) {
    Canvas canvas(kBurstSize, kBurstSize);
    // Dividing by one less than the frame count makes the last frame land on 1. The cast matters:
    // in integers frame 6 would give 5 / 11 = 0 instead of about 0.45.
    const double t = (frame - 1) / static_cast<double>(kBurstFrames - 1);  // 0 … 1
    const double c = kBurstSize / 2.0;
    const double fade = 1 - t;
    canvas.Circle(c, c, 30 + 80 * t, Paint::Stroke(p::kStarGold, 14 * fade + 2, 0.9 * fade + 0.1));
    canvas.Circle(c, c, 18 + 60 * t, Paint::Stroke(p::kWhite, 6 * fade + 1, 0.8 * fade));
    const std::string_view sparks[] = {p::kButtonRose, p::kStarGold, p::kInfoBlue, p::kNoticeMint};
    for (int i = 0; i < 8; ++i) {
        const double angle = i * std::numbers::pi / 4 + 0.2;
        // The square root sends the sparks out fast and then slows them: at frame 4, t is about
        // 0.27 and the reach about 70, where a straight line would give 48.
        const double reach = 24 + 88 * std::sqrt(t);
        const double x = c + std::cos(angle) * reach, y = c + std::sin(angle) * reach;
        DrawStar(canvas, x, y, 12 * fade + 3, sparks[i % 4], kOutline, i * 20.0 + frame * 9);
    }
    // The factor 1.2 would take the size below zero by frame 11, so the star stops after frame 8,
    // when it is down to about 8 px.
    if (frame <= 8) DrawStar(canvas, c, c, 34 * (1 - t * 1.2), p::kStarGold, p::kStarGoldEdge, frame * 12.0);
    return canvas.Finish();
}

/// A song's row in the list, 960 x 120: a soft lilac card with a little note at its right end.
std::string SongRow() {
    Canvas canvas(960, 120);
    canvas.Rect(3, 3, 954, 114, 30, Paint::Fill(p::kLilacDeep, 0.35));
    canvas.Rect(3, 3, 954, 108, 30, Paint::Outlined(p::kLilacPale, p::kWhite, 4));
    // An eighth note: head, stem and flag.
    canvas.Ellipse(892, 74, 15, 11, Paint::Fill(p::kLilac));
    // The stem overlaps the head and the flag starts inside the stem; sharing one colour, the
    // three merge into a single shape.
    canvas.Rect(903, 30, 6, 44, 3, Paint::Fill(p::kLilac));
    canvas.Path(PathData().M(906, 32).Q(928, 40, 924, 60), Paint::Stroke(p::kLilac, 6));
    DrawTwinkle(canvas, 856, 36, 7, p::kStarGold);
    return canvas.Finish();
}

/// A gingham picnic cloth in soft rose and cream, 1920 x 1080, that stretches over any window.
std::string Background() {
    Canvas canvas(1920, 1080);
    canvas.Rect(0, 0, 1920, 1080, 0, Paint::Fill(p::kCream));
    // Bands of one check alternate with gaps of the same width. Where a column and a row cross,
    // two layers at 0.16 add up to about 0.29, which makes the darker squares of the gingham.
    constexpr double kCheck = 120;
    for (double x = 0; x < 1920; x += 2 * kCheck)
        canvas.Rect(x, 0, kCheck, 1080, 0, Paint::Fill(p::kButtonRose, 0.16));
    for (double y = 0; y < 1080; y += 2 * kCheck)
        canvas.Rect(0, y, 1920, kCheck, 0, Paint::Fill(p::kButtonRose, 0.16));
    // A dotted seam along the top and bottom.
    for (double x = 30; x < 1920; x += 60) {
        // The last dash starts at 1890 and ends at 1918, inside the picture; the seams lie 24 px
        // from the top and bottom edges.
        canvas.Rect(x, 24, 28, 6, 3, Paint::Fill(p::kInkSoft, 0.35));
        canvas.Rect(x, 1050, 28, 6, 3, Paint::Fill(p::kInkSoft, 0.35));
    }
    return canvas.Finish();
}

}  // namespace

void AddMusicGamePictures(std::vector<Picture>& pictures) {
    for (int number = 1; number <= 7; ++number) {
        const Drawing draw = kFoods[number - 1];
        pictures.push_back(
            {"Texture2D/MusicGame/food" + std::to_string(number), kFoodSize, kFoodSize, [draw] {
                 Canvas canvas(kFoodSize, kFoodSize);
                 draw(canvas);
                 return canvas.Finish();
             }});
    }
    for (int frame = 1; frame <= kBurstFrames; ++frame) {
        // BurstFrame counts from 1, as do the names here, and the closure copies the frame because
        // the loop variable is gone when it runs.
        pictures.push_back({"Texture2D/XiaoXiaoLe/effict/" + std::to_string(frame), kBurstSize, kBurstSize,
                            [frame] { return BurstFrame(frame); }});
    }
    pictures.push_back({"Texture2D/MusicGame/Background", 1920, 1080, Background});
    pictures.push_back({"Texture2D/MusicGame/SongRow", 960, 120, SongRow});
}

}  // namespace artgen
