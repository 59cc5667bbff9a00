/*
 * Draws seven interface pieces with fixed pixel coordinates and adds them to the catalogue. Each
 * drawing function paints on a canvas it is given, and Add wraps it in a function that makes the
 * canvas and returns the finished text. Most pieces get their depth from two shapes, a darker one
 * first and a slightly shorter or shifted face over it, so the order of the calls matters. The
 * size in a function's comment must match the one passed to Add.
 */
#include "Catalogue.h"
#include "Character.h"
#include "Palette.h"
#include "Scenery.h"
#include "Svg.h"

// The plot scene's own controls: the dialogue box with its name plate and next arrow, the
// control-bar and choice buttons, the title card's frame and the history panel. Drawn light, so
// that a button's state tint can only darken them.

namespace artgen {
namespace {
namespace p = palette;

constexpr double kLip = 10;

void DialogBox(Canvas& canvas) {  // 1800 x 300
    // This layer ends at 8 + 288 = 296 and the face above it at 4 + 278 = 282, so a band of 14
    // shows along the bottom: kLip plus the offset of 4.
    canvas.Rect(4, 8, 1792, 288, 48, Paint::Fill(p::kLilacPale, 0.96));
    canvas.Rect(4, 4, 1792, 288 - kLip, 48, Paint::Outlined(p::kCream, p::kLilac, 6, 0.96));
    canvas.Rect(28, 28, 1744, 234 - kLip, 32, Paint::Stroke(p::kLilacPale, 3));
    DrawTwinkle(canvas, 1736, 60, 10, p::kLilac, 0.8);
    DrawTwinkle(canvas, 1700, 44, 6, p::kStarGold, 0.9);
    DrawTwinkle(canvas, 60, 250, 7, p::kLilac, 0.6);
}

void NamePlate(Canvas& canvas) {  // 640 x 88
    // Deep violet under the white name and the pale club tag, so both stay readable.
    const std::string fill = canvas.LinearGradient({{0, p::kVioletDeep}, {1, p::kViolet}}, 0, 0, 1, 0);
    // The ink ends at y = 86 and the plate at 79, which leaves a dark edge of 7 below it.
    canvas.Rect(3, 6, 634, 80, 40, Paint::Fill(p::kInk));
    canvas.Rect(3, 3, 634, 76, 38, Paint::Outlined(fill, p::kWhite, 4));
    DrawStar(canvas, 600, 40, 16, p::kStarGold, p::kStarGoldEdge, 12);
}

void NextArrow(Canvas& canvas) {  // 88 x 88
    canvas.Circle(44, 47, 38, Paint::Fill(p::kLilacDeep));
    canvas.Circle(44, 43, 38, Paint::Outlined(p::kLilac, p::kWhite, 4));
    const PathData arrow = PathData().M(34, 26).L(60, 43).L(34, 60).Z();
    canvas.Path(arrow, Paint::Outlined(p::kWhite, p::kWhite, 4));
}

void BarButton(Canvas& canvas) {  // 150 x 72
    canvas.Rect(3, 3, 144, 66, 33, Paint::Fill(p::kLilacPale));
    const std::string fill = canvas.LinearGradient({{0, p::kWhite}, {1, p::kCream}});
    canvas.Rect(3, 3, 144, 66 - kLip, 30, Paint::Outlined(fill, p::kLilac, 4));
}

void ChoiceButton(Canvas& canvas) {  // 900 x 110
    canvas.Rect(4, 4, 892, 102, 51, Paint::Fill(p::kLilacPale));
    const std::string fill = canvas.LinearGradient({{0, p::kWhite}, {1, p::kCream}});
    canvas.Rect(4, 4, 892, 102 - kLip, 46, Paint::Outlined(fill, p::kLilac, 5));
    // Both stars are centred on the face, which spans 4 to 96, and not on the full button with its
    // lip.
    DrawStar(canvas, 60, 50, 18, p::kStarGold, p::kStarGoldEdge, -8);
    DrawStar(canvas, 840, 50, 18, p::kStarGold, p::kStarGoldEdge, 8);
}

void TitleFrame(Canvas& canvas) {  // 1280 x 320
    canvas.Rect(8, 8, 1264, 304, 60, Paint::Fill(p::kCream, 0.9));
    // A separate stroke keeps the border solid while the fill beneath it lets a tenth of the
    // background through.
    canvas.Rect(8, 8, 1264, 304, 60, Paint::Stroke(p::kLilac, 8));
    canvas.Rect(30, 30, 1220, 260, 44, Paint::Stroke(p::kHairLilacShine, 4));
    DrawStar(canvas, 80, 80, 26, p::kStarGold, p::kStarGoldEdge, -12);
    DrawStar(canvas, 1200, 240, 26, p::kStarGold, p::kStarGoldEdge, 12);
    DrawTwinkle(canvas, 1180, 70, 10, p::kLilac);
    DrawTwinkle(canvas, 100, 250, 10, p::kLilac);
}

void HistoryPanel(Canvas& canvas) {  // 1600 x 940
    canvas.Rect(4, 8, 1592, 928, 48, Paint::Fill(p::kLilacPale));
    canvas.Rect(4, 4, 1592, 928 - kLip, 48, Paint::Outlined(p::kCream, p::kLilac, 6));
    canvas.Line({560, 112}, {1040, 112}, Paint::Stroke(p::kLilacPale, 4));
    DrawTwinkle(canvas, 520, 64, 8, p::kLilac);
    DrawTwinkle(canvas, 1080, 64, 8, p::kLilac);
}

// One width and height serve both the catalogue entry and the canvas. They are captured by value
// with the function pointer, so the entry stays usable after this call returns.
void Add(std::vector<Picture>& pictures, std::string name, int width, int height, void (*draw)(Canvas&)) {
    pictures.push_back({"Texture2D/UI/Gal/" + name, width, height, [width, height, draw] {
                            Canvas canvas(width, height);
                            draw(canvas);
                            return canvas.Finish();
                        }});
}

}  // namespace

void AddPlotScreenPictures(std::vector<Picture>& pictures) {
    Add(pictures, "DialogBox", 1800, 300, DialogBox);
    Add(pictures, "NamePlate", 640, 88, NamePlate);
    Add(pictures, "NextArrow", 88, 88, NextArrow);
    Add(pictures, "BarButton", 150, 72, BarButton);
    Add(pictures, "ChoiceButton", 900, 110, ChoiceButton);
    Add(pictures, "TitleFrame", 1280, 320, TitleFrame);
    Add(pictures, "HistoryPanel", 1600, 940, HistoryPanel);
}

}  // namespace artgen
