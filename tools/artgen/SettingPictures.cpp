// The settings pages: the panel they sit in and the sponsor page's two thank-you cards (her
// portrait waving thanks among hearts or stars; the words are the page's own text).

#include <string>

#include "Catalogue.h"
#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

namespace {

// ThanksCard sizes its canvas from these two constants and the catalogue entries repeat them, so a
// change here reaches both.
constexpr int kCardWidth = 440;
constexpr int kCardHeight = 560;

// Two mirrored curves run from the tip at y + 0.9 size up to the notch at y - 0.3 size and back.
// The control points reach 1.3 sizes sideways, but the curve stays within about 0.77, so a heart
// of size 20 is about 31 wide before its outline.
void Heart(Canvas& canvas, double x, double y, double size, std::string_view fill) {
    canvas.Path(PathData()
                    .M(x, y + size * 0.9)
                    .C(x - size * 1.3, y + size * 0.1, x - size * 0.7, y - size * 0.9, x, y - size * 0.3)
                    .C(x + size * 0.7, y - size * 0.9, x + size * 1.3, y + size * 0.1, x, y + size * 0.9)
                    .Z(),
                Inked(fill, 3));
}

std::string ThanksCard(std::string_view paper, std::string_view rim, bool hearts) {
    Canvas canvas(kCardWidth, kCardHeight);
    canvas.Rect(4, 12, kCardWidth - 8, kCardHeight - 16, 36, Paint::Fill(rim));
    // The face is as large as the rim rectangle but sits 8 higher, so it is painted second to
    // leave a strip of rim colour along the bottom.
    canvas.Rect(4, 4, kCardWidth - 8, kCardHeight - 16, 36, Paint::Outlined(paper, rim, 6));
    canvas.Rect(40, 40, kCardWidth - 80, 360, 28, Paint::Fill(p::kCream));
    {
        Group head(canvas, Place(kCardWidth / 2.0, 210, 2.4));
        DrawHead(canvas, Velkie(), hearts ? Expression::Happy : Expression::Wink, {}, 58);
    }
    for (int i = 0; i < 5; ++i) {
        // Five shapes at x = 70, 145, 220, 295 and 370 are centred on the 440 wide card, with
        // every second one 26 lower.
        const double x = 70 + i * 75;
        const double y = 460 + (i % 2) * 26;
        if (hearts)
            Heart(canvas, x, y, 20, i % 2 ? p::kButtonRose : p::kErrorPink);
        else
            DrawStar(canvas, x, y, 22, p::kStarGold, p::kStarGoldEdge, i * 9.0);
    }
    DrawTwinkle(canvas, 70, 70, 12, p::kStarGold);
    DrawTwinkle(canvas, kCardWidth - 70, 90, 9, p::kLilac);
    return canvas.Finish();
}

std::string SettingPanel(int width, int height) {
    Canvas canvas(width, height);
    const double w = width, h = height, band = 104, r = 44;
    canvas.Rect(0, 10, w, h - 10, r, Paint::Fill(p::kLilacDeep));
    canvas.Rect(0, 0, w, h - 10, r, Paint::Outlined(p::kCream, p::kLilacPale, 6));
    // The header starts 3 inside the panel, half the width of the outline, so the inner half of
    // the outline stays visible. Only its top corners are rounded, since its lower edge meets the
    // cream.
    canvas.Path(
        PathData().M(3, band).L(3, r).Q(3, 3, r, 3).L(w - r, 3).Q(w - 3, 3, w - 3, r).L(w - 3, band).Z(),
        Paint::Fill(p::kLilac));
    canvas.Rect(3, band - 8, w - 6, 8, 0, Paint::Fill(p::kLilacDeep));
    DrawStar(canvas, 60, band / 2, 18, p::kStarGold, p::kStarGoldEdge, -8);
    DrawTwinkle(canvas, 40, h - 44, 8, p::kLilac);
    DrawTwinkle(canvas, w - 40, h - 44, 8, p::kLilac);
    return canvas.Finish();
}

}  // namespace

void AddSettingPictures(std::vector<Picture>& pictures) {
    // The size in the entry and the size passed to SettingPanel are written separately and have to
    // agree.
    pictures.push_back({"Texture2D/Setting/SettingPanel", 1760, 940, [] { return SettingPanel(1760, 940); }});
    pictures.push_back({"Texture2D/Setting/ThanksW", kCardWidth, kCardHeight,
                        [] { return ThanksCard(p::kLilacPale, p::kLilac, true); }});
    pictures.push_back({"Texture2D/Setting/ThanksA", kCardWidth, kCardHeight,
                        [] { return ThanksCard(p::kSkyDayLow, p::kPeachDeep, false); }});
}

}  // namespace artgen
