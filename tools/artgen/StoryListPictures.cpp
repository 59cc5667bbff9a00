// The plot list's pictures: each episode's place with who the player meets there.

#include <stdexcept>
#include <string>

#include "Ink.h"
#include "Palette.h"
#include "Props.h"
#include "Scenery.h"
#include "StoryArt.h"

namespace artgen::story {
namespace p = palette;

namespace {

// Sets what the scenes share and leaves the arms and the head tilt as Figure has them, so a scene
// changes those on the returned copy. The y of 1030 is also the one the scenes pass to DrawShadow.
Figure Standing(Look (*look)(), Expression expression, double x, double scale = 2.9) {
    Figure figure;
    figure.look = look();
    figure.expression = expression;
    figure.x = x;
    figure.y = 1030;
    figure.scale = scale;
    return figure;
}

void FirstMeeting(Canvas& canvas) {
    ClubRoom(canvas);
    DrawShadow(canvas, 760, 1030, 320);
    Figure her = Standing(Velkie, Expression::Happy, 760);
    her.leftArm = ArmPose::Wave;
    her.headTilt = -5;
    DrawFigure(canvas, her);
    DrawShadow(canvas, 1180, 1030, 300);
    Figure mio = Standing(Mio, Expression::Smile, 1180, 2.8);
    mio.leftArm = ArmPose::HoldChest;
    mio.rightArm = ArmPose::HoldChest;
    DrawFigure(canvas, mio);
    // The hand is looked up from the finished figure, after its arms, place and scale are set, so
    // the notebook follows any change to them. It is drawn last to lie over her hands.
    const Point hand = HandPosition(mio, Side::Left);
    DrawNotebook(canvas, hand.x + 40, hand.y + 30, 1.6);
}

void GettingToKnow(Canvas& canvas) {
    Room(canvas);
    DrawShadow(canvas, 960, 1030, 340);
    Figure her = Standing(Velkie, Expression::Smile, 960, 3.1);
    her.leftArm = ArmPose::HoldChest;
    her.rightArm = ArmPose::HoldChest;
    her.headTilt = 6;
    DrawFigure(canvas, her);
    // The mug is placed by the hand in the same way, so the pose has to be complete here.
    const Point hand = HandPosition(her, Side::Left);
    DrawMug(canvas, hand.x + 40, hand.y + 60, 2.6, p::kCocoa, true);
}

void Friends(Canvas& canvas) {
    Bakery(canvas);
    const struct {
        Look (*look)();
        Expression expression;
        double x;
    } friends[] = {
        {Mio, Expression::Smile, 560}, {Velkie, Expression::Happy, 960}, {Hana, Expression::Happy, 1360}};
    for (const auto& who : friends) {
        Figure figure = Standing(who.look, who.expression, who.x, 2.7);
        // Only upper bodies are drawn, at y = 880, and the counter added after the loop starts at
        // 840, so it covers where they end.
        figure.body = BodyPose::UpperBody;
        figure.y = 880;
        figure.leftArm = ArmPose::HoldFront;
        figure.rightArm = ArmPose::HoldFront;
        DrawFigure(canvas, figure);
    }
    // This second counter stands in front of the friends, while the one in Bakery stays behind
    // them. The food has to follow it to stand on top.
    DrawCounter(canvas, 300, 840, 1320, 260);
    DrawBreadBasket(canvas, 960, 840, 2.4);
    DrawCake(canvas, 620, 840, 2);
    DrawMug(canvas, 1320, 840, 1.8, p::kPeach, true);
}

void DayOut(Canvas& canvas) {
    Park(canvas);
    DrawShadow(canvas, 900, 1030, 330);
    Figure her = Standing(Velkie, Expression::Happy, 900, 3.0);
    her.leftArm = ArmPose::Cheer;
    her.rightArm = ArmPose::HoldFront;
    DrawFigure(canvas, her);
    const Point hand = HandPosition(her, Side::Right);
    DrawBasket(canvas, hand.x + 20, hand.y + 70, 2.2);
}

void Promise(Canvas& canvas) {
    StarHill(canvas);
    Figure her = Standing(Velkie, Expression::Shy, 960, 3.1);
    her.body = BodyPose::Sitting;
    // She sits, so she is placed 20 lower than the standing figures.
    her.y = 1050;
    her.leftArm = ArmPose::HoldChest;
    her.rightArm = ArmPose::HoldChest;
    her.headTilt = -6;
    DrawFigure(canvas, her);
    DrawStar(canvas, 1250, 520, 40, p::kStarGold, p::kStarGoldEdge, 8);
}

}  // namespace

std::vector<ListPicture> ListPictures() {
    return {{"FirstMeeting", FirstMeeting},
            {"GettingToKnow", GettingToKnow},
            {"Friends", Friends},
            {"DayOut", DayOut},
            {"Promise", Promise}};
}

std::string ShownAt(const Canvas& canvas, int width, int height) {
    // The part of the drawing with the target's shape, centred.
    double viewWidth = canvas.Width();
    double viewHeight = canvas.Height();
    // Comparing the products tells which drawing is wider without dividing. For 560 x 320, 1920 *
    // 320 = 614400 exceeds 1080 * 560 = 604800, so the width shrinks to 1890 and 15 is cut from
    // each side. Otherwise the top and bottom are cut, and with equal shapes nothing is.
    if (viewWidth * height > viewHeight * width) {
        viewWidth = viewHeight * width / height;
    } else {
        viewHeight = viewWidth * height / width;
    }
    // This has to match the header text that Canvas writes, character for character, because it is
    // searched for below.
    const std::string from = "width=\"" + std::to_string(canvas.Width()) + "\" height=\"" +
                             std::to_string(canvas.Height()) + "\" viewBox=\"0 0 " +
                             std::to_string(canvas.Width()) + ' ' + std::to_string(canvas.Height()) + '"';
    const std::string to = "width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                           "\" viewBox=\"" + Num((canvas.Width() - viewWidth) / 2) + ' ' +
                           Num((canvas.Height() - viewHeight) / 2) + ' ' + Num(viewWidth) + ' ' +
                           Num(viewHeight) + '"';
    std::string svg = canvas.Finish();
    const std::size_t at = svg.find(from);
    // Without this check a changed header would surface as an out-of-range error from replace,
    // which says nothing about the cause.
    if (at == std::string::npos)
        throw std::logic_error("The SVG header has changed; ShownAt cannot resize it");
    // Only the header changes; the shapes keep their coordinates and the new view box scales them.
    return svg.replace(at, from.size(), to);
}

}  // namespace artgen::story
