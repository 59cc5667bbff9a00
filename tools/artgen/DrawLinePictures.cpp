// The draw-line puzzle: the meadow it is played on, the hive, the dog, the bee, and the ground,
// ledge and pillar of the levels.

#include <string>
#include <vector>

#include "Catalogue.h"
#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Random.h"
#include "Scenery.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

namespace {

// Painted from far to near: sky, sun and clouds, the paler hills, the nearer ones, then trees and
// loose petals. Moving a call changes what covers what.
std::string Background() {  // 1920 × 1080; the levels' ground covers the bottom 160
    Canvas canvas(1920, 1080);
    DrawSky(canvas, p::kSkyDay, p::kSkyDayLow);
    DrawSun(canvas, 240, 180, 80);
    DrawCloud(canvas, 700, 160, 1.2);
    DrawCloud(canvas, 1500, 120, 0.9);
    DrawHills(canvas, 820, 180, p::kGrassFar, 0.7, 4);
    DrawHills(canvas, 900, 120, p::kGrass, 2.4, 3);
    DrawTree(canvas, 1700, 930, 1.2, p::kLeaf, p::kGrassShade);
    DrawTree(canvas, 160, 930, 0.9, p::kBlossom, p::kBlossomDeep);
    // The fixed seed repeats the same scatter of petals on every run.
    Random random(1101);
    DrawPetals(canvas, random, 14, p::kBlossom, p::kBlossomDeep);
    return canvas.Finish();
}

std::string Hive() {  // 220 × 240, the entrance on the left
    Canvas canvas(220, 240);
    canvas.Path(PathData().M(110, 4).L(110, 30), Paint::Stroke(p::kBark, 8));
    canvas.Rect(60, 0, 100, 12, 6, Inked(p::kBark, 3));
    PathData dome;
    dome.M(30, 220).C(10, 150, 40, 40, 110, 30).C(180, 40, 210, 150, 190, 220).Z();
    canvas.Path(dome, Inked(p::kBee, 4));
    for (double y : {80.0, 125.0, 170.0}) {
        // The bands widen with the dome: half is 70 at y 80, 81.25 at 125 and 92.5 at 170.
        const double half = 70 + (y - 80) * 0.25;
        canvas.Path(PathData().M(110 - half, y).Q(110, y + 14, 110 + half, y),
                    Paint::Stroke(p::kStarGoldEdge, 5));
    }
    // Inked a second time because the bands were painted across the first outline.
    canvas.Path(dome, InkLine(4));
    canvas.Ellipse(52, 150, 22, 18, Paint::Outlined(p::kNight, p::kInk, 3));
    canvas.Ellipse(150, 70, 14, 6, Paint::Fill(p::kWhite, 0.6));
    return canvas.Finish();
}

// Both moods share the canvas size and the dog's position, so one picture can replace the other
// without a jump.
std::string Dog(bool happy) {  // 260 × 200
    Canvas canvas(260, 200);
    DrawShadow(canvas, 130, 194, 170);
    DrawDog(canvas, 130, 190, 1.5, happy);
    // These marks use picture coordinates, not the dog's own, so they must be moved by hand if the
    // dog's place or scale changes.
    if (!happy) {
        // The sting: a red bump on its head and a tear.
        canvas.Circle(146, 18, 9, Inked(p::kErrorPink, 2.5));
        canvas.Path(PathData().M(112, 86).Q(106, 100, 112, 106).Q(118, 100, 112, 86).Z(),
                    Inked(p::kInfoBlue, 2));
    }
    return canvas.Finish();
}

std::string Bee() {  // 80 × 64, facing left
    Canvas canvas(80, 64);
    DrawBee(canvas, 40, 36, 1.6, 0);
    return canvas.Finish();
}

std::string Ground() {  // 1920 × 160
    Canvas canvas(1920, 160);
    canvas.Rect(0, 0, 1920, 160, 0, Paint::Fill(p::kAutumnGround));
    canvas.Rect(0, 0, 1920, 30, 0, Paint::Fill(p::kGrass));
    // Overlaps the last 4 units of the grass, so no gap can show between the two strips.
    canvas.Rect(0, 26, 1920, 8, 0, Paint::Fill(p::kGrassShade));
    Random random(1102);
    for (int i = 0; i < 30; ++i) {
        // The ranges keep the pebbles whole: the highest reaches y 53, below the grass, and the
        // lowest 157 of 160; sideways they stay within 4 to 1916.
        canvas.Ellipse(random.Range(20, 1900), random.Range(60, 150), random.Range(8, 16), random.Range(4, 7),
                       Paint::Fill(p::kWoodPale));
    }
    return canvas.Finish();
}

std::string Ledge() {  // 480 × 80
    Canvas canvas(480, 80);
    canvas.Rect(3, 3, 474, 74, 18, Inked(p::kCatGrey, 4));
    canvas.Rect(3, 3, 474, 22, 11, Paint::Fill(p::kGrass));
    // The grass strip covers the top of the stone's outline, so the outline is drawn again over
    // it.
    canvas.Rect(3, 3, 474, 74, 18, InkLine(4));
    for (double x : {90.0, 240.0, 390.0}) canvas.Path(PathData().M(x, 40).L(x + 24, 60), InkLine(2.5));
    return canvas.Finish();
}

std::string Pillar() {  // 100 × 320
    Canvas canvas(100, 320);
    canvas.Rect(3, 3, 94, 314, 16, Inked(p::kCatGrey, 4));
    // Joints 80 apart split the height of 320 into four blocks.
    for (double y : {80.0, 160.0, 240.0}) canvas.Line({6, y}, {94, y}, InkLine(2.5));
    canvas.Rect(14, 12, 18, 50, 8, Paint::Fill(p::kWhite, 0.5));
    return canvas.Finish();
}

}  // namespace

// Registers the drawing functions without calling them. The sizes repeat those of the functions'
// canvases, so change both together. Dog takes an argument and is wrapped in a lambda for that
// reason.
void AddDrawLinePictures(std::vector<Picture>& pictures) {
    const std::string folder = "Texture2D/MiniGame/DrawLine/";
    pictures.push_back({folder + "Background", 1920, 1080, Background});
    pictures.push_back({folder + "Hive", 220, 240, Hive});
    pictures.push_back({folder + "Dog", 260, 200, [] { return Dog(true); }});
    pictures.push_back({folder + "DogStung", 260, 200, [] { return Dog(false); }});
    pictures.push_back({folder + "Bee", 80, 64, Bee});
    pictures.push_back({folder + "Ground", 1920, 160, Ground});
    pictures.push_back({folder + "Ledge", 480, 80, Ledge});
    pictures.push_back({folder + "Pillar", 100, 320, Pillar});
}

}  // namespace artgen
