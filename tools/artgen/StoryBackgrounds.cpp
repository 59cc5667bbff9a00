// The plot stage's backgrounds. Characters stand in front of the lower middle, so the
// things that tell the place sit at the sides and along the top; the floor or ground line
// lies low enough to stay visible above the dialogue box.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"
#include "StoryArt.h"

namespace artgen::story {
namespace p = palette;

namespace {

// A framed photo of the night sky, as she pins them on her walls.
void DrawStarPhoto(Canvas& canvas, Random& random, double x, double y, double width, double height) {
    // The sky is inset by 10 on each side, and what remains of this rectangle is the frame.
    canvas.Rect(x, y, width, height, 8, Inked(p::kWood, 3));
    const std::string sky = canvas.LinearGradient({{0, p::kSkyNight}, {1, p::kSkyNightLow}});
    canvas.Rect(x + 10, y + 10, width - 20, height - 20, 4, Paint::Fill(sky));
    // The margin of 18 is the 10 wide frame plus 8, so a dot of radius 2.2 cannot touch the wood.
    // The photo has to be wider and higher than 36 for the ranges to stay in order.
    for (int i = 0; i < 5; ++i) {
        canvas.Circle(random.Range(x + 18, x + width - 18), random.Range(y + 18, y + height - 18), 2.2,
                      Paint::Fill(p::kWhite, 0.9));
    }
    // The bright star is placed by fractions of the size, so it keeps its spot in photos of
    // different shapes.
    DrawTwinkle(canvas, x + width * 0.65, y + height * 0.38, 11, p::kStarlight);
}

// Chalk stars joined by chalk lines.
void DrawConstellation(Canvas& canvas, const std::vector<Point>& stars) {
    // The line is left open, so a closed figure has to repeat its first star at the end. The
    // twinkles are painted afterwards and cover the joints.
    canvas.Polyline(stars, Paint::Stroke(p::kWhite, 3, 0.6));
    for (const Point& star : stars) DrawTwinkle(canvas, star.x, star.y, 13, p::kWhite, 0.9);
}

// The trail runs from the first point to the second, and the bright head sits at the second.
void DrawShootingStar(Canvas& canvas, Point from, Point to) {
    canvas.Line(from, to, Paint::Stroke(p::kStarlight, 5, 0.6));
    DrawTwinkle(canvas, to.x, to.y, 16, p::kStarlight);
}

// A railing along the edge of a flat roof, drawn without outlines like the sky behind it.
void DrawRailing(Canvas& canvas, double groundY, std::string_view color) {
    // The rails start 10 before the left edge and end 10 after the right one, which keeps their
    // rounded ends out of the picture.
    canvas.Rect(-10, groundY - 130, kBackWidth + 20, 14, 7, Paint::Fill(color));
    canvas.Rect(-10, groundY - 70, kBackWidth + 20, 10, 5, Paint::Fill(color));
    // Posts stand at x = 20, 110 and so on up to 1910, where the last one ends exactly at the
    // canvas edge of 1920.
    for (double x = 20; x < kBackWidth; x += 90)
        canvas.Rect(x, groundY - 130, 10, 130, 4, Paint::Fill(color));
}

// A shop along the street: wall, striped awning, a lit window with goods.
void DrawShopfront(Canvas& canvas, double x, double width, std::string_view wall, std::string_view stripe,
                   int goods) {
    const double top = 330;
    // Street starts its pavement at the same 780, so the wall meets it without a gap. Change both
    // together.
    const double ground = 780;
    canvas.Rect(x, top, width, ground - top, 12, Paint::Fill(wall));
    canvas.Rect(x + 40, top + 30, width - 80, 56, 12, Paint::Fill(p::kCream));
    const double awningY = top + 110;
    const double stripeWidth = width / 6;
    for (int i = 0; i < 6; ++i) {
        // The six stripes share the shop's width plus 20, so the awning hangs over by 10 at each
        // side. With a width of 520 they are 90 apart. The divisor is 6.0 because 20 / 6 in
        // integers would give 3 and make the awning too short.
        const double sx = x - 10 + i * (stripeWidth + 20 / 6.0);
        PathData d;
        // Each stripe is drawn 4 wider than a sixth of the shop, a little more than the distance
        // to the next one, so the wall cannot show between them.
        d.M(sx, awningY).L(sx + stripeWidth + 4, awningY).L(sx + stripeWidth + 4, awningY + 60);
        // The lower edge is a scallop. Its control point is 84 below the awning's top, but the
        // curve only reaches halfway from 60 to it, which is 72.
        d.Q(sx + stripeWidth / 2 + 2, awningY + 84, sx, awningY + 60).Z();
        canvas.Path(d, Paint::Fill(i % 2 == 0 ? stripe : p::kWhite));
    }
    const std::string light = canvas.LinearGradient({{0, p::kLampGlow}, {1, p::kCream}});
    // With a width of 520 the window spans x + 40 to x + 326 and the door starts near x + 354, so
    // they stay apart. The window ends 60 above the ground, while the door reaches it.
    canvas.Rect(x + 40, awningY + 110, width * 0.55, ground - awningY - 170, 14, Paint::Fill(light));
    canvas.Rect(x + width * 0.68, awningY + 110, width * 0.22, ground - awningY - 110, 10,
                Paint::Fill(p::kWoodShade));
    for (int i = 0; i < goods; ++i) {
        // The goods are spread evenly from x + 80 to the window's right part: four in a 520 wide
        // shop stand about 69 apart, the last at x + 286. The max keeps a single item from
        // dividing by zero, and with none the loop does not run.
        const double gx = x + 80 + i * (width * 0.55 - 80) / std::max(1, goods - 1);
        if (i % 2 == 0) {
            DrawStar(canvas, gx, awningY + 190, 20, p::kStarGold, p::kStarGoldEdge);
        } else {
            canvas.Circle(gx, awningY + 190, 18, Paint::Fill(p::kErrorPink));
        }
    }
}

// A room as DrawRoom makes it, with the wallpaper's pattern spaced for the full-screen
// canvas (the same look as the smaller pictures, and half the shapes).
void DrawWall(Canvas& canvas, std::string_view wall, std::string_view pattern, double floorY,
              std::string_view floor, std::string_view floorLine) {
    canvas.Rect(0, 0, kBackWidth, floorY, 0, Paint::Fill(wall));
    constexpr double kStep = 120;
    int row = 0;
    // Rows stop 45 short of the floor so that no shape runs into the skirting. For a floor at 790
    // the last row is at 660, because the next, at 780, is past the limit of 745.
    for (double y = 60; y < floorY - 45; y += kStep, ++row) {
        int column = 0;
        // Odd rows start 60 further right, half a step, so the pattern is staggered.
        for (double x = (row % 2 == 0 ? 45 : 105); x < kBackWidth; x += kStep, ++column) {
            // Adding the row to the column moves the twinkles along by one place per row, so they
            // do not line up in columns.
            if ((row + column) % 3 == 0) {
                DrawTwinkle(canvas, x, y, 10, pattern, 0.8);
            } else {
                canvas.Circle(x, y, 4.5, Paint::Fill(pattern, 0.8));
            }
        }
    }
    canvas.Rect(0, floorY - 20, kBackWidth, 20, 0, Paint::Fill(p::kCream));
    canvas.Rect(0, floorY, kBackWidth, kBackHeight - floorY, 0, Paint::Fill(floor));
    // The gap grows with the distance from the wall, which makes the boards seem to come nearer.
    // For a floor at 790 the lines fall at 840, 907.5 and about 998.6; the next would be below the
    // canvas.
    for (double y = floorY + 50; y < kBackHeight; y += 50 + (y - floorY) * 0.35) {
        canvas.Line({0, y}, {double(kBackWidth), y}, Paint::Stroke(floorLine, 3.5));
    }
}

// A street lamp, its light on.
void DrawStreetLamp(Canvas& canvas, double x, double groundY) {
    const std::string glow = canvas.RadialGradient({{0, p::kLampGlow, 0.8}, {1, p::kLampGlow, 0}});
    // The glow fades to nothing at its rim and is painted first, so it lies behind the post and
    // the lamp.
    canvas.Circle(x, groundY - 330, 110, Paint::Fill(glow));
    canvas.Rect(x - 9, groundY - 320, 18, 320, 8, Inked(p::kLilacDeep));
    canvas.Rect(x - 30, groundY - 16, 60, 18, 8, Inked(p::kLilacDeep));
    // The lamp covers the top of the post, and the hood drawn after it covers the top of the lamp,
    // so these three steps keep their order.
    canvas.Circle(x, groundY - 335, 30, Inked(p::kLampGlow));
    canvas.Path(PathData().M(x - 38, groundY - 350).Q(x, groundY - 400, x + 38, groundY - 350).Z(),
                Inked(p::kLilac));
}

}  // namespace

// The drawers only paint on the canvas they are given, which lets the plot list reuse five of them
// behind its characters. A change to Room, ClubRoom, Bakery, Park or StarHill therefore shows in a
// list picture too.
std::vector<Background> Backgrounds() {
    return {{"Room", Room}, {"ClubRoom", ClubRoom}, {"Rooftop", Rooftop},  {"Bakery", Bakery},
            {"Park", Park}, {"Street", Street},     {"StarHill", StarHill}};
}

void Room(Canvas& canvas) {
    // The three photos take this generator by reference and continue one sequence, so their stars
    // differ. Reordering the photos would change their skies.
    Random random(4101);
    DrawWall(canvas, p::kWallLilac, p::kLilac, 790, p::kWoodPale, p::kWood);
    DrawWindow(canvas, 1200, 150, 420, 330, p::kSkyDay, p::kSkyDayLow, p::kBlossom);
    // The clouds follow the window because they are painted over its panes, and their positions
    // depend on where it is.
    DrawCloud(canvas, 1330, 260, 0.7);
    DrawCloud(canvas, 1510, 380, 0.5);
    // Her photos of the night sky above the bed.
    DrawStarPhoto(canvas, random, 150, 170, 210, 160);
    DrawStarPhoto(canvas, random, 400, 130, 160, 210);
    DrawStarPhoto(canvas, random, 600, 200, 190, 140);
    DrawBed(canvas, 110, 800, 560);
    DrawBlanket(canvas, 300, 690, 380, 100, p::kDressPeriwinkle);
    DrawShelf(canvas, 880, 420, 260);
    DrawNightLight(canvas, 1070, 420, 0.9);
    DrawTelescope(canvas, 1420, 800, 1.6);
    // The lamp and the books are given the desk's y of 610, so they have to move with it.
    DrawDesk(canvas, 1640, 610, 250, 190);
    DrawDeskLamp(canvas, 1690, 610, 1.3, false);
    DrawBookStack(canvas, 1830, 610, 1.1);
    DrawPlant(canvas, 1130, 800, 1.5);
    // The rug is a filled ellipse with a smaller ring inside. It precedes the cushion and the mug
    // so that they can lie on top.
    canvas.Ellipse(960, 930, 520, 80, Paint::Fill(p::kLilacPale));
    canvas.Ellipse(960, 930, 440, 58, Paint::Stroke(p::kLilac, 6, 0.6));
    DrawCushion(canvas, 560, 900, 1.4, p::kBlossom);
    DrawMug(canvas, 1420, 930, 1.5, p::kStarGold, true);
}

void ClubRoom(Canvas& canvas) {
    DrawWall(canvas, p::kWallWarm, p::kPeach, 800, p::kWood, p::kWoodShade);
    DrawWindow(canvas, 110, 170, 330, 300, p::kSkyDusk, p::kSkySunsetLow, p::kRibbonMint);
    DrawCloud(canvas, 250, 300, 0.6, p::kSkySunset);
    // The chalkboard with the constellations of the season.
    canvas.Rect(560, 110, 800, 390, 18, Paint::Outlined(p::kChalkboard, p::kWoodShade, 16));
    // The ledge begins at 500, exactly where the board ends: 110 + 390.
    canvas.Rect(560, 500, 800, 18, 8, Paint::Fill(p::kWood));
    DrawConstellation(canvas, {{640, 300}, {720, 240}, {800, 270}, {860, 210}, {930, 260}});
    DrawConstellation(canvas, {{1040, 180}, {1070, 260}, {1100, 340}});
    // The first star is listed again as the last one to close the shape.
    DrawConstellation(canvas, {{1180, 200}, {1260, 250}, {1230, 350}, {1160, 330}, {1180, 200}});
    canvas.Path(PathData().M(640, 430).Q(760, 380, 880, 430), Paint::Stroke(p::kWhite, 4, 0.6));
    canvas.Circle(1000, 420, 34, Paint::Stroke(p::kWhite, 4, 0.6));
    canvas.Ellipse(1000, 420, 62, 14, Paint::Stroke(p::kWhite, 3, 0.5));
    // A poster of the planets.
    canvas.Rect(1500, 150, 280, 380, 14, Inked(p::kCream));
    // The loop below runs five times, once for each colour, so its count has to follow this list.
    const std::string_view planets[] = {p::kSun, p::kPeachDeep, p::kInfoBlue, p::kErrorPink, p::kLilac};
    for (int i = 0; i < 5; ++i) {
        // The planets zigzag between x = 1560 and 1690 with radii 18, 26, 34, 18 and 26. The
        // lowest ends at 468 + 26 = 494, still inside the poster, which ends at 530.
        canvas.Circle(1560 + (i % 2) * 130, 220 + i * 62, 18 + (i % 3) * 8, Inked(planets[i], 2.5));
    }
    DrawDesk(canvas, 300, 640, 420, 160);
    DrawBookStack(canvas, 380, 640, 1.3);
    DrawNotebook(canvas, 560, 640, 1.2);
    DrawMug(canvas, 660, 640, 1.2, p::kRibbonMint, true);
    DrawTelescope(canvas, 1600, 810, 2.0);
    DrawPlant(canvas, 1860, 810, 1.4);
    for (double x : {90.0, 1360.0}) DrawStar(canvas, x, 580, 26, p::kStarGold, p::kStarGoldEdge, 10);
}

void Rooftop(Canvas& canvas) {
    Random random(4301);
    DrawSky(canvas, p::kSkyNight, p::kSkyNightLow);
    DrawStarField(canvas, random, 150, 600);
    DrawMoon(canvas, 1600, 170, 72);
    DrawShootingStar(canvas, {420, 90}, {600, 170});
    DrawTown(canvas, 700, p::kHillNightFar, p::kTownDuskWindow, random);
    DrawGround(canvas, 760, p::kFloorNight, p::kWallNightPattern);
    // The railing stands 10 below the ground line and is painted after the town, so the town is
    // seen through it.
    DrawRailing(canvas, 770, p::kWallNightPattern);
    // The stairwell's hut with its door, at the left.
    canvas.Rect(40, 420, 330, 370, 16, Paint::Fill(p::kWallNight));
    canvas.Rect(20, 400, 370, 34, 12, Paint::Fill(p::kHillNight));
    // The door is centred on the hut, 40 + 330 / 2 = 205, and stands on its lower edge, 420 + 370
    // = 790.
    DrawDoor(canvas, 205, 790, 1.3);
    canvas.Circle(300, 470, 16, Paint::Fill(p::kLampGlow));
    for (double y = 820; y < kBackHeight; y += 70) {
        canvas.Line({0, y}, {double(kBackWidth), y}, Paint::Stroke(p::kWallNight, 3, 0.5));
    }
    DrawTelescope(canvas, 1560, 900, 2.3);
}

void Bakery(Canvas& canvas) {
    DrawWall(canvas, p::kWallWarm, p::kPeachDeep, 830, p::kWoodPale, p::kWood);
    DrawWindow(canvas, 1420, 140, 360, 300, p::kSkyDay, p::kSkyDayLow, p::kErrorPink);
    DrawCloud(canvas, 1560, 250, 0.6);
    // The menu board.
    canvas.Rect(110, 140, 320, 240, 14, Paint::Outlined(p::kChalkboard, p::kWoodShade, 12));
    DrawCake(canvas, 200, 280, 1.4);
    DrawMug(canvas, 330, 280, 1.4, p::kWhite, true);
    // The two lines stand for writing under the drawn cake and mug, and stay between the board's
    // sides at 110 and 430.
    for (double y : {320.0, 350.0}) canvas.Line({160, y}, {380, y}, Paint::Stroke(p::kWhite, 4, 0.7));
    // Shelves of bread along the back wall.
    for (double y : {300.0, 520.0}) {
        canvas.Rect(520, y, 760, 20, 8, Inked(p::kWood));
        // Five baskets, from x = 600 to 1240, take the shelf's own y, so they move with the shelf.
        for (double x = 600; x < 1260; x += 160) DrawBreadBasket(canvas, x, y, 1.7);
    }
    DrawHangingLamp(canvas, 700, 70, 1.4, true);
    DrawHangingLamp(canvas, 1120, 50, 1.2, true);
    // The counter runs past both sides and the bottom of the canvas, so none of its ends show.
    // What stands on it shares its y of 800 and has to be drawn later.
    DrawCounter(canvas, -20, 800, 1960, 320);
    DrawCake(canvas, 250, 800, 2.2);
    DrawBreadBasket(canvas, 1680, 800, 2.2);
    DrawMug(canvas, 1840, 800, 1.6, p::kNoticeMint, true);
    DrawStar(canvas, 960, 900, 36, p::kStarGold, p::kStarGoldEdge);
}

void Park(Canvas& canvas) {
    Random random(4501);
    DrawSky(canvas, p::kSkyBright, p::kSkyBrightLow);
    DrawSun(canvas, 1660, 160, 70);
    DrawCloud(canvas, 420, 170, 1.5);
    DrawCloud(canvas, 1080, 120, 1.1);
    DrawCloud(canvas, 1350, 290, 0.8);
    DrawHills(canvas, 620, 100, p::kGrassFar, 0.5);
    DrawHills(canvas, 700, 60, p::kGrass, 1.9, 3);
    // The ground goes over the foot of the hills. The path starts at the same 760, where it is 60
    // wide, and widens to 460 at y = 1090, just below the canvas, so its front edge is hidden.
    DrawGround(canvas, 760, p::kGrass);
    // The path winds from the front towards the hills.
    canvas.Path(PathData()
                    .M(760, 1090)
                    .C(860, 920, 1080, 860, 980, 760)
                    .L(1040, 760)
                    .C(1180, 860, 1040, 960, 1220, 1090)
                    .Z(),
                Paint::Fill(p::kSand));
    DrawTree(canvas, 230, 800, 2.4, p::kLeaf, p::kGrassShade);
    DrawTree(canvas, 1720, 780, 2.0, p::kBlossom, p::kBlossomDeep);
    DrawBush(canvas, 520, 790, 1.6, p::kGrassShade);
    DrawBush(canvas, 1440, 780, 1.3, p::kGrassShade);
    DrawGrassTufts(canvas, random, 36, 780, 1070, p::kGrassShade);
    for (double x : {120.0, 380.0, 640.0, 1320.0, 1560.0, 1820.0})
        DrawFlower(canvas, x, 1000, 1.5, p::kBlossom);
    DrawFlower(canvas, 1680, 960, 1.6, p::kStarGold);
    DrawPicnicBlanket(canvas, 1260, 860, 400, 90);
    // The basket follows the blanket so that it is not covered by it.
    DrawBasket(canvas, 1460, 880, 1.6);
    DrawButterfly(canvas, 760, 420, 1.6, p::kStarGold);
    DrawButterfly(canvas, 1200, 520, 1.3, p::kNoticeMint);
}

void Street(Canvas& canvas) {
    Random random(4601);
    DrawSky(canvas, p::kSkyDusk, p::kSkySunsetLow);
    // The sun is low and comes before the town, so the houses can stand in front of it.
    DrawSun(canvas, 960, 470, 100);
    DrawCloud(canvas, 400, 150, 1.3, p::kSkySunset);
    DrawCloud(canvas, 1500, 210, 1.0, p::kSkySunset);
    DrawTown(canvas, 560, p::kTownDusk, p::kTownDuskWindow, random);
    DrawShopfront(canvas, 40, 520, p::kPeach, p::kErrorPink, 4);
    // The shops mirror each other, each 40 from its edge, and leave 560 to 1360 open for the
    // characters.
    DrawShopfront(canvas, 1360, 520, p::kLilacPale, p::kLilac, 5);
    canvas.Rect(-10, 780, kBackWidth + 20, 310, 0, Paint::Fill(p::kWoodPale));
    canvas.Rect(-10, 780, kBackWidth + 20, 14, 0, Paint::Fill(p::kCream));
    for (double x = -40; x < kBackWidth; x += 160) {
        // The joints start at 794, right under the 14 high kerb, and all lean 100 to the left on
        // their way down.
        canvas.Line({x + 40, 794}, {x - 60, double(kBackHeight)}, Paint::Stroke(p::kWood, 3, 0.6));
    }
    // With the kerb and the canvas edge these give rows 66, 100 and 120 high, growing towards the
    // viewer.
    for (double y : {860.0, 960.0})
        canvas.Line({0, y}, {double(kBackWidth), y}, Paint::Stroke(p::kWood, 3, 0.6));
    DrawLanternString(canvas, -20, 160, 1940, 180, 80, 9);
    DrawStreetLamp(canvas, 760, 800);
    DrawStreetLamp(canvas, 1160, 800);
    DrawPlant(canvas, 620, 800, 1.4);
    DrawPlant(canvas, 1300, 800, 1.4);
}

void StarHill(Canvas& canvas) {
    Random random(4701);
    DrawSky(canvas, p::kSkyFestival, p::kSkyNightLow);
    // The milky way: a soft band across the sky, dense with small stars.
    {
        // The band is laid out level and turned as a whole about its centre, which lifts its right
        // side: the haze at x = 1520 ends up near y = 226. The block keeps the rest of the scene
        // upright.
        Group band(canvas, "rotate(-16 960 380)");
        const std::string haze = canvas.RadialGradient(
            {{0, p::kLilacPale, 0.16}, {0.8, p::kLilacPale, 0.04}, {1, p::kLilacPale, 0}});
        // The ellipses are 840 wide and 560 apart, so neighbours overlap by 280 and the haze has
        // no gaps.
        for (double x : {400.0, 960.0, 1520.0}) canvas.Ellipse(x, 380, 420, 150, Paint::Fill(haze));
        for (int i = 0; i < 70; ++i) {
            // The second factor scales the distance from the middle line: a draw of 60 with a
            // factor of 0.5 puts a star at 410. Small factors gather the stars along the centre.
            canvas.Circle(random.Range(0, kBackWidth), 380 + random.Range(-90, 90) * random.Next(),
                          random.Range(1, 2.4), Paint::Fill(p::kWhite, random.Range(0.4, 0.9)));
        }
    }
    DrawStarField(canvas, random, 110, 720);
    DrawMoon(canvas, 250, 170, 52);
    DrawShootingStar(canvas, {1250, 80}, {1450, 190});
    DrawShootingStar(canvas, {1560, 260}, {1700, 340});
    DrawShootingStar(canvas, {600, 120}, {720, 190});
    DrawHills(canvas, 760, 120, p::kHillNightFar, 1.1);
    // The town's lights lie on the far hills and are painted before the near ones, which may hide
    // some of them.
    for (int i = 0; i < 24; ++i) {
        canvas.Circle(random.Range(0, kBackWidth), random.Range(760, 800), random.Range(2, 4),
                      Paint::Fill(p::kTownDuskWindow, 0.8));
    }
    DrawHills(canvas, 860, 80, p::kHillNight, 2.4, 2);
    DrawTree(canvas, 1640, 900, 1.6, p::kHillNightFar, p::kHillNight);
    DrawGrassTufts(canvas, random, 30, 900, 1070, p::kHillNightFar);
    for (double x : {260.0, 420.0, 1400.0}) DrawFlower(canvas, x, 1010, 1.4, p::kLilacPale);
}

}  // namespace artgen::story
