// The lobby: the room she lives in (her corner with the sofa, the pet corner), her standing
// figure with its blink, and the lobby's interface pieces.

#include <cmath>
#include <numbers>
#include <string>

#include "Catalogue.h"
#include "Character.h"
#include "Ink.h"
#include "LobbyRoom.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"

namespace artgen {
namespace p = palette;

namespace {

// Her figure: standing at (180, 560) at scale 2 on a 360 × 580 canvas; the game puts the
// canvas's bottom centre at her spot in the room.
constexpr int kFigureWidth = 360;
// Leaves 20 below the feet for the shadow.
constexpr int kFigureHeight = 580;
constexpr double kFigureX = 180;
constexpr double kFigureFeet = 560;
constexpr double kFigureScale = 2;
// Distance from the face's centre down to the feet. At scale 2 it is 376, which puts the face's
// centre at y 560 - 376 = 184 on the canvas.
constexpr double kStandingFeetLine = 188;  // the figure's own units, as the character drawer places them

// The lids in Blink are placed for this position and scale, so both read the same constants;
// moving her with other numbers here would leave the lids behind.
Figure HerStanding() {
    Figure her;
    her.look = Velkie();
    her.expression = Expression::Smile;
    her.leftArm = ArmPose::Down;
    her.rightArm = ArmPose::HoldChest;
    her.x = kFigureX;
    her.y = kFigureFeet;
    her.scale = kFigureScale;
    return her;
}

std::string StandingFigure() {
    Canvas canvas(kFigureWidth, kFigureHeight);
    // Drawn before her so that her feet stand on top of it.
    DrawShadow(canvas, kFigureX, kFigureFeet + 2, 150);
    DrawFigure(canvas, HerStanding());
    return canvas.Finish();
}

// Closed eyelids over her open eyes, drawn in the figure's own units (face centre at 0, 0,
// eyes at x ±19, y 10): skin over each eye, then the closed lash line.
std::string Blink() {
    // As large as the standing figure's canvas and empty apart from the lids, so it can be laid
    // straight over that picture.
    Canvas canvas(kFigureWidth, kFigureHeight);
    {
        // The shift by the feet line comes after the placing and is therefore scaled with it,
        // making (0, 0) the face's centre at (180, 184). The eyes then land at x 142 and 218, y
        // 204. The braces end the group before the canvas is finished.
        Group placed(canvas,
                     Place(kFigureX, kFigureFeet, kFigureScale) + ' ' + Translate(0, -kStandingFeetLine));
        for (double side : {-1.0, 1.0}) {
            const double cx = side * 19;
            const double cy = 10;
            // The skin has to come first, since it would otherwise hide the lash line. It is
            // nudged half a unit outwards on either side.
            canvas.Ellipse(cx + side * 0.5, cy - 0.2, 16.5, 14.5, Paint::Fill(p::kSkin));
            canvas.Path(PathData().M(cx - 10, cy + 1).Q(cx, cy + 8, cx + 10, cy + 1),
                        Paint::Stroke(p::kInk, 3.5));
            // A short lash at the outer corner; the sign turns it left on one eye and right on the
            // other.
            canvas.Path(PathData().M(cx + side * 9, cy + 3).L(cx + side * 13, cy + 6),
                        Paint::Stroke(p::kInk, 2));
        }
    }
    return canvas.Finish();
}

// ---- interface pieces ----

std::string TopBar() {
    Canvas canvas(1000, 120);
    canvas.Rect(2, 6, 996, 112, 56, Paint::Fill(p::kLilacDeep));
    canvas.Rect(2, 2, 996, 106, 53, Paint::Outlined(p::kCream, p::kLilacPale, 4));
    // Two dividers split the bar into three sections.
    for (double x : {430.0, 664.0}) canvas.Line({x, 30}, {x, 80}, Paint::Stroke(p::kLilacPale, 4));
    return canvas.Finish();
}

std::string Avatar() {
    Canvas canvas(104, 104);
    canvas.Circle(52, 52, 49, Paint::Outlined(p::kLilacPale, p::kLilac, 5));
    {
        Group head(canvas, Place(52, 60, 0.62));
        DrawHead(canvas, Velkie(), Expression::Smile, {}, 50);
    }
    // The ring is stroked again because the head, drawn in between, can cover parts of the first
    // one.
    canvas.Circle(52, 52, 49, Paint::Stroke(p::kLilac, 5));
    return canvas.Finish();
}

std::string Coin() {
    Canvas canvas(64, 64);
    canvas.Circle(32, 34, 27, Paint::Fill(p::kStarGoldEdge));
    canvas.Circle(32, 31, 27, Inked(p::kStarGold, 3));
    DrawStar(canvas, 32, 31, 13, p::kWhite, p::kStarGoldEdge);
    return canvas.Finish();
}

// Starts at the bottom tip, climbs the left side to the notch and comes down the right as its
// mirror image. For size 26 at (32, 32) the tip is at y 55.4 and the notch at y 22.9; the centre
// passed in is thus not the middle of the height.
PathData HeartPath(double cx, double cy, double size) {
    PathData d;
    d.M(cx, cy + size * 0.9);
    d.C(cx - size * 1.3, cy + size * 0.1, cx - size * 0.9, cy - size * 0.9, cx, cy - size * 0.35);
    d.C(cx + size * 0.9, cy - size * 0.9, cx + size * 1.3, cy + size * 0.1, cx, cy + size * 0.9);
    return d.Z();
}

std::string Heart() {
    Canvas canvas(64, 64);
    canvas.Path(HeartPath(32, 32, 26), Inked(p::kErrorPink, 3));
    canvas.Ellipse(22, 22, 6, 4, Paint::Fill(p::kWhite, 0.8));
    return canvas.Finish();
}

// A cream panel with a lilac title band along its top, and a darker lip below. A star at the band's
// left end only: the panel's close cross sits over the right end.
std::string TitledPanel(int width, int height) {
    Canvas canvas(width, height);
    // Held as doubles for the path arithmetic. Everything below is measured from these, so panels
    // of different sizes keep the same band, corners and margins.
    const double w = width, h = height, band = 104, r = 44;
    canvas.Rect(0, 10, w, h - 10, r, Paint::Fill(p::kLilacDeep));
    canvas.Rect(0, 0, w, h - 10, r, Paint::Outlined(p::kCream, p::kLilacPale, 6));
    // Starts 3 in from the edges, half of the outline's width of 6, so the pale outline stays
    // visible around the band. The bottom corners are square where the band meets the cream.
    canvas.Path(
        PathData().M(3, band).L(3, r).Q(3, 3, r, 3).L(w - r, 3).Q(w - 3, 3, w - 3, r).L(w - 3, band).Z(),
        Paint::Fill(p::kLilac));
    // Covers the band's last 8, from 96 to 104, as a darker edge.
    canvas.Rect(3, band - 8, w - 6, 8, 0, Paint::Fill(p::kLilacDeep));
    DrawStar(canvas, 60, band / 2, 18, p::kStarGold, p::kStarGoldEdge, -8);
    DrawTwinkle(canvas, 40, h - 44, 8, p::kLilac);
    DrawTwinkle(canvas, w - 40, h - 44, 8, p::kLilac);
    return canvas.Finish();
}

// A round cream button with a lilac ring and a lip; `icon` draws in a 160 × 160 box.
std::string RoundButton(int size, void (*icon)(Canvas&)) {
    Canvas canvas(size, size);
    // The margin of 4 is what the lip needs: at size 140 the radius is 66, and the lip's lowest
    // point is 70 + 4 + 66 = 140, exactly the canvas's edge.
    const double r = size / 2.0 - 4;
    canvas.Circle(size / 2.0, size / 2.0 + 4, r, Paint::Fill(p::kLilacDeep));
    canvas.Circle(size / 2.0, size / 2.0, r, Paint::Outlined(p::kCream, p::kLilac, 6));
    {
        // Icons are drawn around (80, 80), which this brings to the button's centre: a factor of
        // 0.875 gives 70 at size 140, and 0.7 gives 56 at size 112. The group ends before the
        // canvas is finished.
        Group scaled(canvas, Scale(size / 160.0));
        icon(canvas);
    }
    return canvas.Finish();
}

void StoryIcon(Canvas& canvas) {
    DrawOpenBook(canvas, 80, 88, 1.35, p::kBookRed);
    DrawStar(canvas, 112, 44, 12, p::kStarGold, p::kStarGoldEdge);
}

void GamesIcon(Canvas& canvas) {
    canvas.Rect(28, 58, 104, 56, 28, Inked(p::kInfoBlue, 4));
    // Two bars of 24 by 8, one lying and one upright, cross at (56, 86), level with the middle of
    // the body.
    canvas.Rect(44, 82, 24, 8, 3, Paint::Fill(p::kInk));
    canvas.Rect(52, 74, 8, 24, 3, Paint::Fill(p::kInk));
    canvas.Circle(100, 78, 7, Inked(p::kErrorPink, 2.5));
    canvas.Circle(114, 92, 7, Inked(p::kStarGold, 2.5));
}

void ChatIcon(Canvas& canvas) {
    canvas.Path(PathData()
                    .M(40, 50)
                    .Q(40, 36, 56, 36)
                    .L(108, 36)
                    .Q(124, 36, 124, 52)
                    .L(124, 90)
                    .Q(124, 106, 108, 106)
                    .L(72, 106)
                    .L(50, 124)
                    .L(54, 106)
                    .Q(40, 104, 40, 90)
                    .Z(),
                Inked(p::kNoticeMint, 4));
    // Centred on the bubble without its tail: 82 is midway between 40 and 124, and 71 midway
    // between 36 and 106.
    for (double x : {62.0, 82.0, 102.0}) canvas.Circle(x, 71, 6, Paint::Fill(p::kWhite));
}

void PetIcon(Canvas& canvas) {
    canvas.Ellipse(80, 96, 26, 22, Inked(p::kPeachDeep, 3.5));
    const Point toes[] = {{50, 70}, {68, 52}, {92, 52}, {110, 70}};
    for (const Point& toe : toes) canvas.Ellipse(toe.x, toe.y, 11, 13, Inked(p::kPeachDeep, 3.5));
}

void SettingsIcon(Canvas& canvas) {
    PathData gear;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * std::numbers::pi / 8;
        // Sixteen points an eighth of a half turn apart alternate between the two radii, giving
        // eight teeth. The first is (128, 80), and the next, on the inner radius, about (115, 95).
        const double r = i % 2 == 0 ? 48 : 38;
        const double x = 80 + r * std::cos(angle);
        const double y = 80 + r * std::sin(angle);
        // The path needs one move to begin it; a move at every point would leave no lines to join
        // them.
        if (i == 0)
            gear.M(x, y);
        else
            gear.L(x, y);
    }
    canvas.Path(gear.Z(), Paint::Outlined(p::kLilac, p::kInk, 8));
    canvas.Circle(80, 80, 16, Inked(p::kCream, 4));
}

void ArrowIcon(Canvas& canvas, bool right) {
    // Mirrors the chevron about x 80: to the right it runs 62, 100, 62, and to the left 98, 60,
    // 98.
    const double s = right ? 1 : -1;
    canvas.Path(PathData().M(80 - s * 18, 44).L(80 + s * 20, 80).L(80 - s * 18, 116),
                Paint::Stroke(p::kInk, 20));
    // The same path again but 11 wide instead of 20, which leaves an ink border of 4.5 on each
    // side.
    canvas.Path(PathData().M(80 - s * 18, 44).L(80 + s * 20, 80).L(80 - s * 18, 116),
                Paint::Stroke(p::kLilac, 11));
}

// Behind a button's caption, shown at its own size: cream at 85 % so the room shows through
// a little while the ink on it stays readable over any part of the room.
std::string CaptionPill() {
    Canvas canvas(160, 46);
    // The inset of 1 is half of the outline's width, so the border just fits the canvas, and a
    // radius of 22 is half the height, for round ends.
    canvas.Rect(1, 1, 158, 44, 22, Paint::Outlined(p::kCream, p::kLilacPale, 2, 0.85));
    return canvas.Finish();
}

// ---- the mini-game menu's tiles ----

std::string GameTile(void (*picture)(Canvas&), std::string_view tint) {
    // Unlike the round button's icons, the picture is not scaled: it draws directly in the 240 x
    // 240 canvas's coordinates, over the tinted face.
    Canvas canvas(240, 240);
    canvas.Rect(4, 12, 232, 224, 40, Paint::Fill(p::kLilacDeep));
    canvas.Rect(4, 4, 232, 224, 40, Paint::Outlined(tint, p::kLilac, 5));
    picture(canvas);
    return canvas.Finish();
}

void FocusClockTile(Canvas& canvas) { DrawAlarmClock(canvas, 120, 170, 2.6); }
// A two by two grid with 76 between the centres, centred on x 120, with a different first argument
// for each fruit.
void MatchTile(Canvas& canvas) {
    DrawFruit(canvas, 0, 82, 92, 1.6);
    DrawFruit(canvas, 2, 158, 92, 1.6);
    DrawFruit(canvas, 3, 82, 168, 1.6);
    DrawFruit(canvas, 1, 158, 168, 1.6);
}
// The draw-line puzzle: a drawn line between a bee and the dog.
void DrawLineTile(Canvas& canvas) {
    DrawDog(canvas, 96, 204, 0.95, true);
    canvas.Path(PathData().M(36, 92).Q(110, 40, 196, 104), Paint::Stroke(p::kInk, 9));
    // Drawn last so that the bee covers the line where they meet.
    DrawBee(canvas, 186, 56, 1.4, 0);
}
void MusicTile(Canvas& canvas) {
    DrawMusicNote(canvas, 104, 160, 2.4, p::kLilac, true);
    DrawTwinkle(canvas, 180, 60, 12, p::kStarGold);
}
void JumpTile(Canvas& canvas) {
    DrawHurdle(canvas, 120, 196, 1.3);
    DrawStar(canvas, 120, 56, 22, p::kStarGold, p::kStarGoldEdge);
    // The curve's top is halfway between its ends at 120 and its control point at 20, so it peaks
    // at y 70 and passes in front of the star's lower part.
    canvas.Path(PathData().M(60, 120).Q(120, 20, 180, 120), Paint::Stroke(p::kInkSoft, 4));
}

// For drawers that need no arguments; those that take a size or an icon are wrapped in lambdas
// below instead.
Picture Fixed(std::string path, int width, int height, std::string (*draw)()) {
    return {std::move(path), width, height, draw};
}

}  // namespace

// Adds to the end of the list. Sizes are written both here and in the drawers, so a changed canvas
// means changing both.
void AddLobbyPictures(std::vector<Picture>& pictures) {
    pictures.push_back(Fixed("Texture2D/Lobby/Room", kRoomWidth, kRoomHeight, DrawLobbyRoom));
    pictures.push_back(Fixed("Texture2D/Lobby/Velkie", kFigureWidth, kFigureHeight, StandingFigure));
    pictures.push_back(Fixed("Texture2D/Lobby/VelkieBlink", kFigureWidth, kFigureHeight, Blink));
    pictures.push_back(Fixed("Texture2D/Lobby/TopBar", 1000, 120, TopBar));
    // The size appears twice, as the entry's own and as the drawer's arguments, and the two must
    // agree.
    pictures.push_back({"Texture2D/Lobby/PlotPanel", 1760, 660, [] { return TitledPanel(1760, 660); }});
    pictures.push_back({"Texture2D/Lobby/GamePanel", 1536, 560, [] { return TitledPanel(1536, 560); }});
    pictures.push_back(Fixed("Texture2D/Lobby/Avatar", 104, 104, Avatar));
    pictures.push_back(Fixed("Texture2D/Lobby/Coin", 64, 64, Coin));
    pictures.push_back(Fixed("Texture2D/Lobby/Heart", 64, 64, Heart));
    pictures.push_back(Fixed("Texture2D/Lobby/CaptionPill", 160, 46, CaptionPill));
    const struct {
        const char* name;
        int size;
        void (*icon)(Canvas&);
    } buttons[] = {
        {"ButtonStory", 140, StoryIcon},
        {"ButtonGames", 140, GamesIcon},
        {"ButtonChat", 140, ChatIcon},
        {"ButtonPet", 140, PetIcon},
        {"ButtonSettings", 112, SettingsIcon},
        {"ArrowLeft", 112, [](Canvas& canvas) { ArrowIcon(canvas, false); }},
        {"ArrowRight", 112, [](Canvas& canvas) { ArrowIcon(canvas, true); }},
    };
    // The row is captured by copy, since the array is local and a reference would dangle once this
    // function has returned.
    for (const auto& button : buttons) {
        pictures.push_back({std::string("Texture2D/Lobby/") + button.name, button.size, button.size,
                            [button] { return RoundButton(button.size, button.icon); }});
    }
    const struct {
        const char* scene;
        void (*picture)(Canvas&);
        // A view, so copying the row does not copy the characters; they must outlive the callable
        // that holds it.
        std::string_view tint;
    } tiles[] = {
        {"FocusClock", FocusClockTile, p::kCream},
        {"XiaoXiaoLe", MatchTile, p::kLilacPale},
        {"DuiGaoGao", DrawLineTile, p::kCream},
        {"MusicGame", MusicTile, p::kLilacPale},
        {"Jump", JumpTile, p::kCream},
    };
    // The scene's name becomes the last part of the path, so each row needs its own.
    for (const auto& tile : tiles) {
        pictures.push_back({std::string("Texture2D/Lobby/Game/") + tile.scene, 240, 240,
                            [tile] { return GameTile(tile.picture, tile.tint); }});
    }
}

}  // namespace artgen
