/*
 * Declares the free functions that paint single props into a caller's Canvas. They return nothing,
 * so the shapes added to the canvas are the result, and since SVG paints in document order, a prop
 * drawn later covers what was drawn before it. Callers therefore draw from back to front. Props
 * that take a scale are sized as a whole, while those that take a width, height or second
 * coordinate are fitted between given edges and keep some measures fixed. Colours passed as text
 * belong to the caller and vary one part, such as leaves, petals or a cover.
 */
#pragma once

#include <string_view>

#include "Random.h"
#include "Svg.h"

namespace artgen {

// Things in Velkie's world, outlined like the characters. Each is placed by a point and a
// scale; unless said otherwise the point is where it stands on the ground (bottom centre).

// Nature.
void DrawTree(Canvas& canvas, double x, double groundY, double scale, std::string_view leaves,
              std::string_view leavesShade);
void DrawBush(Canvas& canvas, double x, double groundY, double scale, std::string_view color);
void DrawFlower(Canvas& canvas, double x, double groundY, double scale, std::string_view petals);
void DrawButterfly(Canvas& canvas, double x, double y, double scale, std::string_view wings);

// Held things; the point is the hand (or the middle between two hands).
void DrawOpenBook(Canvas& canvas, double x, double y, double scale, std::string_view cover);
// The point lies inside the lower part of the mug, about 9 units above its base, so a mug put on a
// table needs y a little above the table top.
void DrawMug(Canvas& canvas, double x, double y, double scale, std::string_view color, bool steam);
void DrawUmbrella(Canvas& canvas, double handX, double handY, double scale, std::string_view canopy);
void DrawSpatula(Canvas& canvas, double x, double y, double scale);
void DrawWatermelon(Canvas& canvas, double x, double y, double scale);
void DrawBrush(Canvas& canvas, double x, double y, double scale, std::string_view tip);
void DrawEnvelope(Canvas& canvas, double x, double y, double scale);
/// Held upright, leaning by `degrees` (positive to the right).
void DrawSparkler(Canvas& canvas, double x, double y, double scale, double degrees);

// Furniture and objects; the point is the bottom centre.
void DrawTelescope(Canvas& canvas, double x, double groundY, double scale);
// Here x is the left edge, not the centre. The front starts 14 below topY and is `height` tall, so
// it ends at topY + 14 + height; the top board sticks out 10 on both sides.
void DrawCounter(Canvas& canvas, double x, double topY, double width, double height);
void DrawPan(Canvas& canvas, double x, double y, double scale);
void DrawBreadBasket(Canvas& canvas, double x, double y, double scale);
void DrawCafeTable(Canvas& canvas, double x, double topY, double floorY, double scale);
void DrawCake(Canvas& canvas, double x, double y, double scale);
void DrawPicnicBlanket(Canvas& canvas, double x, double y, double width, double height);
void DrawBasket(Canvas& canvas, double x, double y, double scale);
void DrawSandwich(Canvas& canvas, double x, double y, double scale);
void DrawBeachUmbrella(Canvas& canvas, double x, double groundY, double scale);
void DrawSandcastle(Canvas& canvas, double x, double groundY, double scale);
void DrawSnowman(Canvas& canvas, double x, double groundY, double scale);
// As with the counter, x is the left edge. The legs start 10 below topY and end at topY + 10 +
// height.
void DrawDesk(Canvas& canvas, double x, double topY, double width, double height);
void DrawDeskLamp(Canvas& canvas, double x, double y, double scale, bool lit);
void DrawAlarmClock(Canvas& canvas, double x, double y, double scale);
void DrawBookStack(Canvas& canvas, double x, double y, double scale);
void DrawNotebook(Canvas& canvas, double x, double y, double scale);
void DrawMusicNote(Canvas& canvas, double x, double y, double scale, std::string_view color, bool pair);
// The point is near the middle of the fruit, not its base. Kinds 0 to 5 are apple, orange, grapes,
// strawberry, pear and cherries, and larger numbers wrap round.
void DrawFruit(Canvas& canvas, int kind, double x, double y, double scale);
void DrawFruitBasket(Canvas& canvas, double x, double y, double scale);
void DrawHurdle(Canvas& canvas, double x, double groundY, double scale);
void DrawDog(Canvas& canvas, double x, double groundY, double scale, bool happy);
// The point is the middle of the body, which is also what `degrees` turns it about. At 0 the bee
// faces left.
void DrawBee(Canvas& canvas, double x, double y, double scale, double degrees);
void DrawCat(Canvas& canvas, double x, double groundY, double scale, bool sleeping);
void DrawCushion(Canvas& canvas, double x, double groundY, double scale, std::string_view color);
void DrawEasel(Canvas& canvas, double x, double groundY, double scale);
void DrawPaintPalette(Canvas& canvas, double x, double y, double scale);
void DrawWateringCan(Canvas& canvas, double x, double y, double scale, bool pouring);
void DrawKite(Canvas& canvas, double x, double y, double scale, Point hand);
void DrawLanternString(Canvas& canvas, double fromX, double fromY, double toX, double toY, double sag,
                       int lanterns);
void DrawFirework(Canvas& canvas, double x, double y, double radius, std::string_view color, Random& random);
/// Headboard at x, foot end at x + width; the blanket is drawn separately, over whoever sleeps.
void DrawBed(Canvas& canvas, double x, double groundY, double width);
void DrawBlanket(Canvas& canvas, double x, double topY, double width, double height, std::string_view color);
void DrawNightLight(Canvas& canvas, double x, double y, double scale);
void DrawPlant(Canvas& canvas, double x, double groundY, double scale);
// The point is the top left corner, unlike the props that stand on the ground.
void DrawPictureFrame(Canvas& canvas, double x, double y, double width, double height);
void DrawDoor(Canvas& canvas, double x, double groundY, double scale);
// x is the left end and y the top of the board; books and plant rise from y.
void DrawShelf(Canvas& canvas, double x, double y, double width);
void DrawRainbow(Canvas& canvas, double x, double groundY, double radius, double opacity);
void DrawPuddle(Canvas& canvas, double x, double y, double width);
void DrawFence(Canvas& canvas, double fromX, double toX, double groundY, std::string_view color);
void DrawLedge(Canvas& canvas, double topY, std::string_view color, std::string_view shade);
// `length` is the canvas height at which the lamp joins its cord, and `scale` changes the lamp but
// not the cord.
void DrawHangingLamp(Canvas& canvas, double x, double length, double scale, bool lit);

}  // namespace artgen
