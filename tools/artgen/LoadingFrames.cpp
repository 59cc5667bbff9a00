#include "LoadingFrames.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "Character.h"
#include "Palette.h"
#include "Svg.h"

namespace artgen {
namespace p = palette;

namespace {

constexpr int kStars = 5;
constexpr double kCentreX = 100;
constexpr double kRest = 106;   // head centre when it touches down
constexpr double kLift = 20;    // height of the bounce
constexpr double kOrbitX = 84;  // the ring, seen slightly from above
constexpr double kOrbitY = 26;
constexpr double kOrbitCentre = 124;

// One star of the ring; `depth` is -1 at the back of the ring, +1 at the front.
void DrawRingStar(Canvas& canvas, double angle, double spin) {
    const double depth = std::sin(angle);
    const double x = kCentreX + kOrbitX * std::cos(angle);
    const double y = kOrbitCentre + kOrbitY * depth;
    const double radius = 10 + 3 * depth;
    Group fade(canvas, "", 0.7 + 0.3 * (depth + 1) / 2);
    DrawStar(canvas, x, y, radius, p::kStarGold, p::kStarGoldEdge, spin);
}

}  // namespace

std::string LoadingFrame(int number) {
    if (number < 1 || number > kLoadingFrameCount) {
        throw std::out_of_range("There is no loading frame " + std::to_string(number));
    }
    // t runs over [0, 1) so that frame 60 is one step before frame 1 again.
    const double t = double(number - 1) / kLoadingFrameCount;
    const double height = std::sin(std::numbers::pi * t);  // 0 on the ground, 1 at the top
    const double squash = std::pow(std::cos(std::numbers::pi * t), 10);
    const double headY = kRest - kLift * height;
    const double ringTurn = t * 2 * std::numbers::pi / kStars;  // one star's step per loop

    Canvas canvas(kLoadingFrameSize, kLoadingFrameSize);
    canvas.Ellipse(kCentreX, 184, 44 - 12 * height, 7 - 2 * height, Paint::Fill(p::kInk, 0.16));

    std::vector<double> angles;
    for (int star = 0; star < kStars; ++star)
        angles.push_back(ringTurn + star * 2 * std::numbers::pi / kStars);
    const double spin = t * 72;
    for (double angle : angles) {
        if (std::sin(angle) < 0) DrawRingStar(canvas, angle, spin);
    }
    {
        const double stretchX = 0.78 * (1 + 0.07 * squash);
        const double stretchY = 0.78 * (1 - 0.07 * squash);
        Group head(canvas,
                   Translate(kCentreX, headY) + " scale(" + Num2(stretchX) + ' ' + Num2(stretchY) + ')');
        const Expression face = height > 0.75 ? Expression::Happy : Expression::Smile;
        DrawHead(canvas, Velkie(), face, {}, 62);
    }
    for (double angle : angles) {
        if (std::sin(angle) >= 0) DrawRingStar(canvas, angle, spin);
    }
    return canvas.Finish();
}

}  // namespace artgen
