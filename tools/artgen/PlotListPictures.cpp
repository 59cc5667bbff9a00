#include "Catalogue.h"
#include "Character.h"
#include "Palette.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

// The plot list's card, its start panel with the picture frame, and the lock over a locked plot.
// Drawn light, like the other interface pieces, so that a tint only darkens them.
namespace {

constexpr double kLip = 10;  // the darker band along the bottom that lifts a card off the page

void ItemFrame(Canvas& canvas) {
    // 400 x 440: the picture sits in the top 24..264, the title below.
    canvas.Rect(4, 4, 392, 432, 36, Paint::Fill(p::kLilacPale));
    canvas.Rect(4, 4, 392, 432 - kLip, 36, Paint::Outlined(p::kCream, p::kLilacPale, 6));
    canvas.Rect(16, 16, 368, 256, 22, Paint::Fill(p::kLilac, 0.35));
    canvas.Line({60, 300}, {340, 300}, Paint::Stroke(p::kLilacPale, 4));
    DrawStar(canvas, 360, 400, 14, p::kStarGold, p::kStarGoldEdge, 12);
    DrawTwinkle(canvas, 40, 402, 7, p::kLilac, 0.8);
}

void InfoPanel(Canvas& canvas) {
    // 1280 x 720, the same soft card as the message panel, with a ribbon of stars along the top.
    canvas.Rect(4, 4, 1272, 712, 48, Paint::Fill(p::kLilacPale));
    canvas.Rect(4, 4, 1272, 712 - kLip, 48, Paint::Outlined(p::kCream, p::kLilacPale, 8));
    const std::string ribbon = canvas.LinearGradient({{0, p::kHairLilacShine}, {1, p::kLilac}}, 0, 0, 1, 0);
    canvas.Rect(700, 150, 520, 10, 5, Paint::Fill(ribbon));
    DrawStar(canvas, 1180, 660, 16, p::kStarGold, p::kStarGoldEdge, -8);
    DrawTwinkle(canvas, 1130, 640, 8, p::kLilac, 0.8);
    DrawTwinkle(canvas, 60, 660, 9, p::kLilacPale);
}

void PictureFrame(Canvas& canvas) {
    // 620 x 420: a lilac mat around the plot's picture (inset 14 on every side).
    canvas.Rect(2, 2, 616, 416, 26, Paint::Fill(p::kLilacDeep));
    canvas.Rect(2, 2, 616, 410, 26, Paint::Outlined(p::kLilac, p::kWhite, 4));
    DrawStar(canvas, 596, 24, 14, p::kStarGold, p::kStarGoldEdge, 10);
}

void Lock(Canvas& canvas) {
    // 128 x 128: a padlock in cream with the house ink, readable over the dimmed picture.
    canvas.Circle(64, 68, 58, Paint::Fill(p::kInk, 0.25));
    const PathData shackle = PathData().M(40, 60).V(42).A(24, 24, 0, false, true, 88, 42).V(60);
    canvas.Path(shackle, Paint::Stroke(p::kInk, 18));
    canvas.Path(shackle, Paint::Stroke(p::kCream, 10));
    canvas.Rect(24, 56, 80, 58, 14, Paint::Outlined(p::kCream, p::kInk, 5));
    canvas.Circle(64, 80, 8, Paint::Fill(p::kInk));
    canvas.Rect(60, 82, 8, 18, 4, Paint::Fill(p::kInk));
    DrawTwinkle(canvas, 98, 22, 8, p::kStarGold);
}

Picture Piece(std::string name, int width, int height, void (*draw)(Canvas&)) {
    return {"Texture2D/UI/Plot/" + name, width, height, [width, height, draw] {
                Canvas canvas(width, height);
                draw(canvas);
                return canvas.Finish();
            }};
}

}  // namespace

void AddPlotListPictures(std::vector<Picture>& pictures) {
    pictures.push_back(Piece("ItemFrame", 400, 440, ItemFrame));
    pictures.push_back(Piece("InfoPanel", 1280, 720, InfoPanel));
    pictures.push_back(Piece("PictureFrame", 620, 420, PictureFrame));
    pictures.push_back(Piece("Lock", 128, 128, Lock));
}

}  // namespace artgen
