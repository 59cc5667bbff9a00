/*
 * Draws the interface's pieces at fixed pixel coordinates and lists them in one table of names,
 * sizes and drawing functions. A drawer neither creates nor finishes its canvas; it relies on
 * getting one of the size in its table row, so coordinates and row must change together. Shapes
 * shared by several pieces, such as the button body, the round badge and the title bar, sit in
 * helpers to which small wrappers add colours or marks. Later shapes cover earlier ones, so lips
 * and shadows are painted first.
 */
#include "Interface.h"

#include <cmath>
#include <numbers>

#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

// Pieces are drawn light so that a button's tint (normal white, highlighted, pressed,
// disabled greys) can only darken them into its states.
namespace {

constexpr double kLip = 10;  // the darker band under panels and buttons that lifts them off the page

void Panel(Canvas& canvas) {
    // Inset by 4 because the outline of the rectangle above it is 8 wide and half of that falls
    // outside its edge, just reaching the canvas's border.
    canvas.Rect(4, 4, 952, 592, 44, Paint::Fill(p::kLilacPale));
    canvas.Rect(4, 4, 952, 592 - kLip, 44, Paint::Outlined(p::kCream, p::kLilacPale, 8));
    DrawTwinkle(canvas, 900, 540, 12, p::kLilacPale);
    DrawTwinkle(canvas, 60, 540, 9, p::kLilacPale);
}

void TitleBarLeftEnd(Canvas& canvas) {
    const std::string fill = canvas.LinearGradient({{0, p::kHairLilacShine}, {1, p::kLilac}});
    PathData bar;
    // Only the top corners are rounded, with the panel's radius of 44 and its span from 4 to 956,
    // so the bar fits over a panel's top; the lower edge stays square.
    bar.M(4, 112).V(48).A(44, 44, 0, false, true, 48, 4).H(912).A(44, 44, 0, false, true, 956, 48).V(112).Z();
    canvas.Path(bar, Paint::Fill(fill));
    canvas.Rect(4, 104, 952, 8, 0, Paint::Fill(p::kLilacDeep, 0.5));
    DrawStar(canvas, 56, 56, 18, p::kStarGold, p::kStarGoldEdge, -10);
    DrawTwinkle(canvas, 100, 34, 7, p::kWhite, 0.9);
}

void TitleBar(Canvas& canvas) {
    TitleBarLeftEnd(canvas);
    DrawStar(canvas, 904, 56, 18, p::kStarGold, p::kStarGoldEdge, 10);
    DrawTwinkle(canvas, 860, 36, 7, p::kWhite, 0.9);
}

// For a panel with a close cross over its top-right corner, where the right star would sit under it.
void TitleBarClosable(Canvas& canvas) { TitleBarLeftEnd(canvas); }

void Button(Canvas& canvas, std::string_view top, std::string_view bottom, std::string_view lip,
            std::string_view edge) {
    canvas.Rect(3, 3, 354, 106, 50, Paint::Fill(lip));
    const std::string fill = canvas.LinearGradient({{0, top}, {1, bottom}});
    // The face is 106 - 10 = 96 high, so a radius of 48 makes its ends full half circles. If kLip
    // changes, the radius should stay half of that height.
    canvas.Rect(3, 3, 354, 106 - kLip, 48, Paint::Outlined(fill, edge, 5));
    canvas.Rect(40, 14, 280, 22, 11, Paint::Fill(p::kWhite, 0.35));
}

void ButtonPrimary(Canvas& canvas) {
    Button(canvas, p::kHairLilacShine, p::kLilac, p::kLilacDeep, p::kLilacDeep);
}
void ButtonSecondary(Canvas& canvas) { Button(canvas, p::kWhite, p::kCream, p::kLilacPale, p::kLilac); }

void Close(Canvas& canvas) {
    canvas.Circle(48, 50, 42, Paint::Fill(p::kLilacDeep));
    canvas.Circle(48, 46, 42, Paint::Outlined(p::kLilac, p::kWhite, 5));
    // The cross is centred on (48, 46), the upper disc's centre, not that of the lip 4 below. Both
    // bars are one path, so a single stroke paints them.
    const PathData cross = PathData().M(34, 32).L(62, 60).M(62, 32).L(34, 60);
    canvas.Path(cross, Paint::Stroke(p::kWhite, 11));
}

void DynamicIsland(Canvas& canvas) {
    canvas.Rect(2, 2, 756, 124, 62, Paint::Fill(p::kInk, 0.94));
    // Inset by a further 6 with the radius cut by the same 6, from 62 to 56, which keeps the gap
    // even around the ends.
    canvas.Rect(8, 8, 744, 112, 56, Paint::Stroke(p::kLilac, 3, 0.6));
}

// Icons: a round (or triangular) badge in its colour with a white mark, 96 x 96.
void IconBadge(Canvas& canvas, std::string_view color) {
    canvas.Circle(48, 50, 42, Paint::Fill(p::kInk, 0.18));
    canvas.Circle(48, 47, 42, Paint::Outlined(color, p::kWhite, 5));
}

void IconInfo(Canvas& canvas) {
    IconBadge(canvas, p::kInfoBlue);
    canvas.Circle(48, 28, 7, Paint::Fill(p::kWhite));
    canvas.Line({48, 44}, {48, 70}, Paint::Stroke(p::kWhite, 12));
}

void IconWarning(Canvas& canvas) {
    const PathData triangle = PathData().M(48, 12).L(86, 80).L(10, 80).Z();
    // The faint triangle lies 3 lower than the other two and serves as the shadow.
    canvas.Path(triangle, Paint::Outlined(p::kInk, p::kInk, 14, 0.18));
    const PathData shifted = PathData().M(48, 9).L(86, 77).L(10, 77).Z();
    // White reaches 9 beyond the triangle and the yellow painted over it 4, which leaves a white
    // rim of 5.
    canvas.Path(shifted, Paint::Outlined(p::kWhite, p::kWhite, 18));
    canvas.Path(shifted, Paint::Outlined(p::kWarningYellow, p::kWarningYellow, 8));
    canvas.Line({48, 34}, {48, 54}, Paint::Stroke(p::kInk, 10));
    canvas.Circle(48, 67, 5.5, Paint::Fill(p::kInk));
}

void IconError(Canvas& canvas) {
    IconBadge(canvas, p::kErrorPink);
    canvas.Path(PathData().M(34, 33).L(62, 61).M(62, 33).L(34, 61), Paint::Stroke(p::kWhite, 11));
}

void IconNotice(Canvas& canvas) {
    IconBadge(canvas, p::kNoticeMint);
    // A bell.
    canvas.Path(PathData().M(30, 62).C(34, 56, 32, 30, 48, 26).C(64, 30, 62, 56, 66, 62).Z(),
                Paint::Fill(p::kWhite));
    // The rim hides the bell's lower edge at 62, and the clapper below it sticks out to 77.5.
    canvas.Rect(26, 60, 44, 8, 4, Paint::Fill(p::kWhite));
    canvas.Circle(48, 72, 5.5, Paint::Fill(p::kWhite));
    canvas.Circle(48, 23, 4, Paint::Fill(p::kWhite));
}

void ProgressTrack(Canvas& canvas) {
    canvas.Rect(2, 2, 1196, 36, 18, Paint::Outlined(p::kLilacPale, p::kWhite, 4));
    canvas.Rect(14, 8, 1172, 8, 4, Paint::Fill(p::kLilac, 0.25));
}

void ProgressFill(Canvas& canvas) {
    // The end points 0, 0 and 1, 0 run the gradient from left to right. The bar repeats the
    // track's outer rectangle, so it covers the track exactly.
    const std::string fill = canvas.LinearGradient({{0, p::kLilac}, {1, p::kErrorPink}}, 0, 0, 1, 0);
    canvas.Rect(2, 2, 1196, 36, 18, Paint::Fill(fill));
    canvas.Rect(16, 8, 1168, 9, 4.5, Paint::Fill(p::kWhite, 0.45));
}

void ProgressKnob(Canvas& canvas) {
    canvas.Circle(36, 38, 30, Paint::Fill(p::kWhite, 0.7));
    DrawStar(canvas, 36, 38, 28, p::kStarGold, p::kStarGoldEdge);
}

void WaitSpinner(Canvas& canvas) {
    const int dots = 8;
    for (int i = 0; i < dots; ++i) {
        // The dots grow and brighten towards the head of the turn (clockwise).
        const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / dots;
        // Runs from 1/8 to 1. The first dot, at the top, has radius 6.9 and opacity 0.34; the
        // last, just before it in the circle, has radius 13 and full opacity. The largest reaches
        // 58 + 13 = 71 from the centre, so turning the picture stays within its half width of 80.
        const double weight = double(i + 1) / dots;
        canvas.Circle(80 + 58 * std::cos(angle), 80 + 58 * std::sin(angle), 6 + 7 * weight,
                      Paint::Fill(p::kLilac, 0.25 + 0.75 * weight));
    }
    DrawStar(canvas, 80, 82, 26, p::kStarGold, p::kStarGoldEdge);
}

// One flat colour right to the edges, so it can be stretched to any size without showing it.
void WaitDim(Canvas& canvas) { canvas.Rect(0, 0, 32, 32, 0, Paint::Fill(p::kInk, 0.55)); }

void WaitCard(Canvas& canvas) {
    canvas.Rect(4, 4, 552, 312, 40, Paint::Fill(p::kLilacPale));
    canvas.Rect(4, 4, 552, 312 - kLip, 40, Paint::Outlined(p::kCream, p::kLilacPale, 6));
}

}  // namespace

const std::vector<InterfacePicture>& InterfacePictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const std::vector<InterfacePicture> pictures{
        {"Panel", 960, 600, Panel},
        {"TitleBar", 960, 112, TitleBar},
        {"TitleBarClosable", 960, 112, TitleBarClosable},
        {"ButtonPrimary", 360, 112, ButtonPrimary},
        {"ButtonSecondary", 360, 112, ButtonSecondary},
        {"Close", 96, 96, Close},
        {"DynamicIsland", 760, 128, DynamicIsland},
        {"IconInfo", 96, 96, IconInfo},
        {"IconWarning", 96, 96, IconWarning},
        {"IconError", 96, 96, IconError},
        {"IconNotice", 96, 96, IconNotice},
        {"ProgressTrack", 1200, 40, ProgressTrack},
        {"ProgressFill", 1200, 40, ProgressFill},
        {"ProgressKnob", 72, 72, ProgressKnob},
        {"WaitSpinner", 160, 160, WaitSpinner},
        {"WaitDim", 32, 32, WaitDim},
        {"WaitCard", 560, 320, WaitCard},
    };
    return pictures;
}

}  // namespace artgen
