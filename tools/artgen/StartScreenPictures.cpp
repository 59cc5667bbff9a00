/*
 * Draws the start screen's backdrop, its button and two cards, and appends them to the catalogue
 * as entries that pair a path and a size with a drawing function. Each function creates its own
 * canvas, paints from back to front and returns the finished text, so later shapes cover earlier
 * ones. Both cards come from one function that takes the size, while the button and the cards
 * share the same lip height. The sizes in the entries repeat those of the canvases, so the two
 * must change together.
 */
#include "Catalogue.h"
#include "Character.h"
#include "Palette.h"
#include "Random.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace {
namespace p = palette;

constexpr double kLip = 10;  // the darker band under cards and buttons, as on the popups

// The start screen: a bright morning over the hills, Velkie waving on the left, the right
// half kept calm for the title, the start button and the version line.
std::string Background() {
    Canvas canvas(1920, 1080);
    // The seed is fixed, so the scattered twinkles do not depend on when the tool runs. An extra
    // draw ahead of the loop would move them.
    Random random(2505);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawSun(canvas, 1640, 170, 80);
    DrawCloud(canvas, 260, 170, 1.4);
    DrawCloud(canvas, 900, 110, 1.0, p::kCloud, 0.85);
    DrawCloud(canvas, 1500, 360, 1.2, p::kCloud, 0.8);
    for (int i = 0; i < 14; ++i) {
        DrawTwinkle(canvas, random.Range(60, 1860), random.Range(40, 620), random.Range(6, 14), p::kWhite,
                    random.Range(0.5, 0.9));
    }
    // The far hills come before the near ones, whose line is 100 lower, so that the near green
    // overlaps them.
    DrawHills(canvas, 760, 140, p::kGrassFar, 1.3, 3);
    DrawHills(canvas, 860, 90, p::kGrass, 0.4, 2);
    DrawGrassTufts(canvas, random, 60, 880, 1080, p::kGrassShade);
    // A soft light behind the right half, where the title stands.
    canvas.Ellipse(1360, 520, 560, 400, Paint::Fill(p::kWhite, 0.28));

    Figure her;
    her.look = Velkie();
    her.expression = Expression::Happy;
    her.leftArm = ArmPose::Wave;
    her.rightArm = ArmPose::Down;
    her.x = 560;
    her.y = 1010;
    her.scale = 3.0;
    her.headTilt = -4;
    // The shadow takes its place from the figure and is painted first, so it stays under her feet
    // when she is moved.
    DrawShadow(canvas, her.x, her.y + 6, 330);
    DrawFigure(canvas, her);
    DrawStar(canvas, 300, 300, 34, p::kStarGold, p::kStarGoldEdge, -12);
    DrawStar(canvas, 860, 380, 22, p::kStarGold, p::kStarGoldEdge, 14);
    return canvas.Finish();
}

void BigButton(Canvas& canvas) {
    const double w = canvas.Width() - 6, h = canvas.Height() - 6;
    // The dark pill fills the full height and the face is kLip shorter, which leaves the lip
    // below. On the 560 x 160 canvas they are 154 and 144 high; each radius is half its own
    // height, so both keep round ends.
    canvas.Rect(3, 3, w, h, h / 2, Paint::Fill(p::kLilacDeep));
    const std::string fill = canvas.LinearGradient({{0, p::kHairLilacShine}, {1, p::kLilac}});
    canvas.Rect(3, 3, w, h - kLip, (h - kLip) / 2, Paint::Outlined(fill, p::kLilacDeep, 6));
    canvas.Rect(70, 16, w - 140, 26, 13, Paint::Fill(p::kWhite, 0.35));
    // The stars are centred on the face and not on the whole pill: 3 + 144 / 2 = 75.
    DrawStar(canvas, 72, 3 + (h - kLip) / 2, 26, p::kStarGold, p::kStarGoldEdge, -10);
    DrawStar(canvas, w - 66, 3 + (h - kLip) / 2, 26, p::kStarGold, p::kStarGoldEdge, 10);
}

std::string StartButton() {
    Canvas canvas(560, 160);
    BigButton(canvas);
    return canvas.Finish();
}

// A cream card with a lilac header band of 120 px, like the popups' panel and title bar.
std::string Card(int width, int height) {
    Canvas canvas(width, height);
    // The inset of 4 is half of the 8 wide outline, so the stroke just reaches the canvas edge
    // without being cut.
    const double w = width - 8, h = height - 8;
    canvas.Rect(4, 4, w, h, 44, Paint::Fill(p::kLilacPale));
    canvas.Rect(4, 4, w, h - kLip, 44, Paint::Outlined(p::kCream, p::kLilacPale, 8));
    const std::string band = canvas.LinearGradient({{0, p::kHairLilacShine}, {1, p::kLilac}});
    PathData header;
    // The arcs repeat the card's corner radius of 44, starting at 4 + 44 = 48, so the band follows
    // the rounded corners and does not stick out past them.
    header.M(4, 120)
        .V(48)
        .A(44, 44, 0, false, true, 48, 4)
        .H(width - 48)
        .A(44, 44, 0, false, true, width - 4, 48)
        .V(120)
        .Z();
    canvas.Path(header, Paint::Fill(band));
    canvas.Rect(4, 112, w, 8, 0, Paint::Fill(p::kLilacDeep, 0.5));
    DrawStar(canvas, 60, 58, 20, p::kStarGold, p::kStarGoldEdge, -10);
    DrawStar(canvas, width - 60, 58, 20, p::kStarGold, p::kStarGoldEdge, 10);
    DrawTwinkle(canvas, 108, 34, 7, p::kWhite, 0.9);
    DrawTwinkle(canvas, width - 108, 36, 7, p::kWhite, 0.9);
    DrawTwinkle(canvas, width - 60, height - 60, 12, p::kLilacPale);
    DrawTwinkle(canvas, 60, height - 60, 9, p::kLilacPale);
    return canvas.Finish();
}

}  // namespace

void AddStartScreenPictures(std::vector<Picture>& pictures) {
    pictures.push_back({"Texture2D/StartScreen/Background", 1920, 1080, Background});
    pictures.push_back({"Texture2D/StartScreen/StartButton", 560, 160, StartButton});
    pictures.push_back({"Texture2D/StartScreen/UpdateCard", 1200, 720, [] { return Card(1200, 720); }});
    pictures.push_back({"Texture2D/StartScreen/InstructionsCard", 1280, 860, [] { return Card(1280, 860); }});
}

}  // namespace artgen
