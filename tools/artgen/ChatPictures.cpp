// The chat screen: its panel with the title band and the list's paper, the input bar, the send
// button and the small tails of the two kinds of speech bubble.

#include <string>

#include "Catalogue.h"
#include "Character.h"
#include "Ink.h"
#include "Palette.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

namespace {

// Matches game/ai/ChatArt.h: the band's height and the list's paper inside the panel.
constexpr double kBand = 104;
constexpr double kListLeft = 28, kListTop = 128, kListRight = 28, kListBottom = 150;

std::string ChatPanel() {
    constexpr double w = 860, h = 1000, r = 44;
    Canvas canvas(static_cast<int>(w), static_cast<int>(h));
    canvas.Rect(0, 10, w, h - 10, r, Paint::Fill(p::kLilacDeep));
    canvas.Rect(0, 0, w, h - 10, r, Paint::Outlined(p::kCream, p::kLilacPale, 6));
    canvas.Path(
        PathData().M(3, kBand).L(3, r).Q(3, 3, r, 3).L(w - r, 3).Q(w - 3, 3, w - 3, r).L(w - 3, kBand).Z(),
        Paint::Fill(p::kLilac));
    canvas.Rect(3, kBand - 8, w - 6, 8, 0, Paint::Fill(p::kLilacDeep));
    DrawStar(canvas, 56, kBand / 2, 18, p::kStarGold, p::kStarGoldEdge, -8);
    // The list's paper: a pale lilac sheet the bubbles stand on.
    canvas.Rect(kListLeft, kListTop, w - kListLeft - kListRight, h - kListTop - kListBottom, 28,
                Paint::Outlined(p::kLilacPale, p::kLilacPale, 2));
    DrawTwinkle(canvas, 40, h - 40, 8, p::kLilac);
    DrawTwinkle(canvas, w - 40, h - 40, 8, p::kLilac);
    return canvas.Finish();
}

std::string InputBar() {
    Canvas canvas(600, 96);
    canvas.Rect(2, 6, 596, 88, 44, Paint::Fill(p::kLilacPale));
    canvas.Rect(2, 2, 596, 86, 43, Paint::Outlined(p::kWhite, p::kLilac, 4));
    return canvas.Finish();
}

std::string SendButton() {
    Canvas canvas(184, 96);
    canvas.Rect(2, 10, 180, 84, 40, Paint::Fill(p::kLilacDeep));
    canvas.Rect(2, 2, 180, 84, 40, Paint::Outlined(p::kLilac, p::kLilacDeep, 3));
    canvas.Rect(20, 10, 144, 22, 11, Paint::Fill(p::kHairLilacShine));
    return canvas.Finish();
}

// A bubble's tail at its top corner: hers points left from a white bubble, the player's right
// from a lilac one.
std::string Tail(bool pointsLeft, std::string_view fill) {
    Canvas canvas(28, 28);
    PathData tail = pointsLeft ? PathData().M(28, 0).L(0, 0).Q(18, 8, 28, 28).Z()
                               : PathData().M(0, 0).L(28, 0).Q(10, 8, 0, 28).Z();
    canvas.Path(tail, Paint::Fill(fill));
    return canvas.Finish();
}

}  // namespace

void AddChatPictures(std::vector<Picture>& pictures) {
    pictures.push_back({"Texture2D/AI/ChatPanel", 860, 1000, ChatPanel});
    pictures.push_back({"Texture2D/AI/InputBar", 600, 96, InputBar});
    pictures.push_back({"Texture2D/AI/SendButton", 184, 96, SendButton});
    pictures.push_back({"Texture2D/AI/TailVelkie", 28, 28, [] { return Tail(true, p::kWhite); }});
    pictures.push_back({"Texture2D/AI/TailMe", 28, 28, [] { return Tail(false, p::kLilacMist); }});
}

}  // namespace artgen
