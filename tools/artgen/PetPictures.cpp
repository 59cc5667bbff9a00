// The pets she offers for adoption: six round little animals in the house style, each on a
// 400 × 400 canvas standing on its bottom centre, and the pet screen's backdrop.

#include <string>

#include "Catalogue.h"
#include "Ink.h"
#include "Palette.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

namespace {

// Sets both the canvas and the size listed in the catalogue, so those two cannot drift apart. The
// drawing coordinates do not scale with it: kCentre and kGround are separate numbers that must be
// changed along with it.
constexpr int kPetSize = 400;
constexpr double kCentre = 200;
// The height the pet stands at, with y growing downwards. The body (384 - 78 + 82) and the paws
// (384 - 14 + 18) both end at 388, which is also where the shadow is centred.
constexpr double kGround = 384;

// Tuft is the odd one out: it is a single crest instead of a mirrored pair, so DrawEars handles it
// after its loop.
enum class Ears { Pointed, Folded, Long, Round, Tuft, Fox };
enum class Tail { Curl, Wag, Puff, None, Feather, Bushy };

// One pet's colours and shapes. The table in AddPetPictures fills it by position, so reordering
// the fields would silently swap colours, and a new field belongs at the end with a default.
struct PetLook {
    std::string_view fur;
    // Used by the folded ears, the feather tail and the stripes; the other shapes are painted with
    // fur or fixed colours.
    std::string_view furShade;
    std::string_view belly;
    Ears ears;
    Tail tail;
    // Replaces the nose and mouth. Since rows are positional, a pet that only wants stripes must
    // still spell this one out, as the cat does with "false, true".
    bool beak = false;
    bool stripes = false;
};

// Must run before the head is painted, because the head hides the roots of the ears. With headY at
// 188 the head's top is at 98, while a pointed ear's tip is at 188 - 118 = 70, so the tip shows
// above it.
void DrawEars(Canvas& canvas, const PetLook& look, double headY) {
    for (double side : {-1.0, 1.0}) {
        // side mirrors the shape: the ears are centred on x = 138 and x = 262. Adding side * n
        // moves a point outwards on both sides, and subtracting it moves the point towards the
        // middle.
        const double x = kCentre + side * 62;
        switch (look.ears) {
            case Ears::Pointed:
                canvas.Path(PathData()
                                .M(x - side * 34, headY - 50)
                                .L(x + side * 8, headY - 118)
                                .L(x + side * 38, headY - 40)
                                .Z(),
                            Inked(look.fur, 5));
                canvas.Path(PathData()
                                .M(x - side * 16, headY - 56)
                                .L(x + side * 6, headY - 96)
                                .L(x + side * 22, headY - 50)
                                .Z(),
                            Paint::Fill(p::kBlush));
                break;
            case Ears::Fox:
                // The same triangle as the pointed ear but taller: the tip is at headY - 134, 16
                // higher, and the lining is cream instead of blush.
                canvas.Path(PathData()
                                .M(x - side * 38, headY - 46)
                                .L(x + side * 14, headY - 134)
                                .L(x + side * 42, headY - 34)
                                .Z(),
                            Inked(look.fur, 5));
                canvas.Path(PathData()
                                .M(x - side * 18, headY - 54)
                                .L(x + side * 10, headY - 108)
                                .L(x + side * 26, headY - 46)
                                .Z(),
                            Paint::Fill(p::kCream));
                break;
            case Ears::Folded:
                canvas.Path(PathData()
                                .M(x - side * 30, headY - 66)
                                .Q(x + side * 30, headY - 104, x + side * 50, headY - 40)
                                .Q(x + side * 30, headY - 30, x + side * 12, headY - 44)
                                .Z(),
                            Inked(look.furShade, 5));
                break;
            case Ears::Long:
                canvas.Ellipse(x - side * 16, headY - 128, 24, 70, Inked(look.fur, 5));
                canvas.Ellipse(x - side * 16, headY - 124, 11, 52, Paint::Fill(p::kBlush));
                break;
            case Ears::Round:
                canvas.Circle(x + side * 6, headY - 74, 28, Inked(look.fur, 5));
                canvas.Circle(x + side * 6, headY - 72, 15, Paint::Fill(p::kBlush));
                break;
            case Ears::Tuft:
                break;
        }
    }
    // The strands start at headY - 88, just inside the head's top edge at headY - 90, so the head
    // painted later covers their ends.
    if (look.ears == Ears::Tuft) {
        canvas.Path(
            PathData().M(kCentre - 8, headY - 88).Q(kCentre - 20, headY - 124, kCentre + 4, headY - 130),
            Paint::Stroke(p::kInk, 5));
        canvas.Path(
            PathData().M(kCentre + 6, headY - 88).Q(kCentre + 18, headY - 118, kCentre + 34, headY - 116),
            Paint::Stroke(p::kInk, 5));
    }
}

// Must run before the body, which covers the root. The anchor is (292, 314), and the body's right
// edge is at 304, so points left of the anchor tuck in behind it.
void DrawTail(Canvas& canvas, const PetLook& look) {
    const double x = kCentre + 92;
    const double y = kGround - 70;
    switch (look.tail) {
        case Tail::Curl:
            // An open curve gets its outline by being stroked twice: ink 24 wide, then fur 14
            // wide, leaving (24 - 14) / 2 = 5 of ink on each side. Both paths must stay identical
            // or the outline turns uneven.
            canvas.Path(PathData()
                            .M(x - 10, y + 30)
                            .Q(x + 70, y + 10, x + 50, y - 60)
                            .Q(x + 40, y - 90, x + 20, y - 70),
                        Paint::Stroke(p::kInk, 24));
            canvas.Path(PathData()
                            .M(x - 10, y + 30)
                            .Q(x + 70, y + 10, x + 50, y - 60)
                            .Q(x + 40, y - 90, x + 20, y - 70),
                        Paint::Stroke(look.fur, 14));
            break;
        case Tail::Wag:
            canvas.Path(PathData().M(x - 6, y + 20).Q(x + 60, y, x + 44, y - 56), Paint::Stroke(p::kInk, 26));
            canvas.Path(PathData().M(x - 6, y + 20).Q(x + 60, y, x + 44, y - 56),
                        Paint::Stroke(look.fur, 16));
            canvas.Circle(x + 44, y - 58, 9, Paint::Fill(p::kCream));
            break;
        case Tail::Puff:
            // White whatever the fur, and partly hidden, since the body is painted over its inner
            // side.
            canvas.Circle(x + 6, y + 30, 30, Inked(p::kWhite, 5));
            break;
        case Tail::Feather:
            canvas.Path(PathData().M(x - 10, y + 10).L(x + 46, y - 26).L(x + 30, y + 30).Z(),
                        Inked(look.furShade, 5));
            break;
        case Tail::Bushy:
            // The control point at x + 110 = 402 is beyond the canvas, but the curve only bends
            // towards it and turns back near x = 378, so the tail stays inside.
            canvas.Path(PathData()
                            .M(x - 20, y + 40)
                            .Q(x + 110, y + 40, x + 80, y - 110)
                            .Q(x + 20, y - 60, x - 20, y + 40)
                            .Z(),
                        Inked(look.fur, 5));
            // The cream tip shares the tail's highest point (372, 204); move that point in both
            // paths together.
            canvas.Path(PathData()
                            .M(x + 62, y - 70)
                            .Q(x + 90, y - 90, x + 80, y - 110)
                            .Q(x + 56, y - 96, x + 62, y - 70)
                            .Z(),
                        Paint::Fill(p::kCream));
            break;
        case Tail::None:
            break;
    }
}

void DrawFace(Canvas& canvas, const PetLook& look, double headY) {
    for (double side : {-1.0, 1.0}) {
        const double ex = kCentre + side * 36;
        canvas.Ellipse(ex, headY + 6, 13, 16, Paint::Fill(p::kInk));
        // The highlight sits 4 to the right in both eyes, not mirrored, so the light seems to come
        // from one side.
        canvas.Circle(ex + 4, headY, 5, Paint::Fill(p::kWhite));
        canvas.Ellipse(kCentre + side * 62, headY + 34, 17, 10, Paint::Fill(p::kBlush, 0.8));
    }
    if (look.beak) {
        canvas.Path(
            PathData().M(kCentre - 18, headY + 26).L(kCentre + 18, headY + 26).L(kCentre, headY + 46).Z(),
            Inked(p::kAutumnOrange, 4));
        // Leaves before the nose and mouth, which would otherwise be painted over the beak.
        return;
    }
    canvas.Ellipse(kCentre, headY + 28, 9, 6, Paint::Fill(p::kInk));
    // Two small curves that meet at (200, headY + 38), just under the nose, which ends at headY +
    // 34.
    canvas.Path(PathData()
                    .M(kCentre - 16, headY + 40)
                    .Q(kCentre - 8, headY + 50, kCentre, headY + 38)
                    .Q(kCentre + 8, headY + 50, kCentre + 16, headY + 40),
                InkLine(4));
}

// Paints from back to front, and later shapes cover earlier ones: shadow, tail, body, belly, paws,
// ears, head, stripes, face. Moving a step changes what is hidden.
std::string Pet(const PetLook& look) {
    Canvas canvas(kPetSize, kPetSize);
    DrawShadow(canvas, kCentre, kGround + 4, 250);
    DrawTail(canvas, look);
    // The body, sitting: a round loaf with a paler belly and two front paws.
    canvas.Ellipse(kCentre, kGround - 78, 104, 82, Inked(look.fur, 5));
    canvas.Ellipse(kCentre, kGround - 66, 62, 56, Paint::Fill(look.belly));
    for (double side : {-1.0, 1.0})
        canvas.Ellipse(kCentre + side * 38, kGround - 14, 28, 18, Inked(look.fur, 4.5));
    // Gives 188, so the head spans 98 to 278 and overlaps the body, whose top is at 224. That
    // overlap is why no neck is needed.
    const double headY = kGround - 196;
    DrawEars(canvas, look, headY);
    canvas.Ellipse(kCentre, headY, 104, 90, Inked(look.fur, 5));
    if (look.stripes) {
        // The stripes start at the top of the head and fan out slightly: the outer ones go from 22
        // to 26.4 away from the middle, while the centre one stays straight.
        for (double dx : {-22.0, 0.0, 22.0}) {
            canvas.Path(PathData().M(kCentre + dx, headY - 88).L(kCentre + dx * 1.2, headY - 60),
                        Paint::Stroke(look.furShade, 8));
        }
    }
    DrawFace(canvas, look, headY);
    return canvas.Finish();
}

// Behind the strip: a lilac wall with soft spots of light and a floor; the rug the pet in the
// middle sits on is a picture of its own, placed with the strip.
std::string PetBackdrop() {
    Canvas canvas(1920, 1080);
    canvas.Rect(0, 0, 1920, 1080, 0,
                Paint::Fill(canvas.LinearGradient({{0, p::kWallLilac}, {1, p::kLilacPale}})));
    // Nine twinkles from x = 120 to 1800. The remainders vary them without random numbers, so each
    // run draws the same picture: heights cycle through 120, 190 and 260, sizes alternate between
    // 14 and 22.
    for (int i = 0; i < 9; ++i) {
        DrawTwinkle(canvas, 120 + i * 210, 120 + (i % 3) * 70, 14 + (i % 2) * 8, p::kStarGold);
    }
    canvas.Rect(0, 760, 1920, 320, 0, Paint::Fill(p::kWoodPale));
    canvas.Line({0, 760}, {1920, 760}, Paint::Stroke(p::kWoodShade, 6));
    return canvas.Finish();
}

std::string Rug() {
    Canvas canvas(800, 200);
    // The radii leave room for the rim: 392 plus half of the 6 wide line is 395, within the 400
    // available on each side.
    canvas.Ellipse(400, 100, 392, 92, Paint::Outlined(p::kPeach, p::kPeachDeep, 6));
    canvas.Ellipse(400, 100, 310, 64, Paint::Stroke(p::kCream, 5));
    return canvas.Finish();
}

}  // namespace

// Draws nothing itself; it appends entries whose functions build the picture when called. A new
// pet needs only a row in the table, as long as its ears and tail are shapes already drawn above.
void AddPetPictures(std::vector<Picture>& pictures) {
    const struct {
        const char* name;
        PetLook look;
    } pets[] = {
        {"Cat", {p::kOrange, p::kAutumnOrange, p::kCream, Ears::Pointed, Tail::Curl, false, true}},
        {"Dog", {p::kFur, p::kFurShade, p::kCream, Ears::Folded, Tail::Wag}},
        {"Bunny", {p::kSnow, p::kSnowShade, p::kWhite, Ears::Long, Tail::Puff}},
        {"Hamster", {p::kPeach, p::kPeachDeep, p::kCream, Ears::Round, Tail::None}},
        {"Chick", {p::kButter, p::kStarGold, p::kCream, Ears::Tuft, Tail::Feather, true}},
        {"Fox", {p::kAutumnOrange, p::kAutumnRed, p::kCream, Ears::Fox, Tail::Bushy}},
    };
    for (const auto& pet : pets) {
        // The look is captured by copy because the table is local and gone once this function
        // returns.
        pictures.push_back({std::string("Texture2D/Pet/") + pet.name, kPetSize, kPetSize,
                            [look = pet.look] { return Pet(look); }});
    }
    // These sizes repeat the ones inside PetBackdrop and Rug, so change both places together.
    pictures.push_back({"Texture2D/Pet/PetBack", 1920, 1080, PetBackdrop});
    pictures.push_back({"Texture2D/Pet/Rug", 800, 200, Rug});
}

}  // namespace artgen
