/*
 * Computes easing curves from one "In" formula per family. Evaluate handles the ends and Linear
 * itself, splits the remaining enum values into family and shape, and mirrors the In formula to
 * get Out and InOut.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Must keep the family order of Ease, because Evaluate casts a computed index to this type.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
constexpr int kFamilyCount = 10;
static_assert(static_cast<int>(Ease::InOutBounce) == kFamilyCount * 3,
              "three shapes per family after Linear");

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;  // about 10 % past the end at the deepest point

double OutBounce(double t) {
    // Four parabolic hops, each lower than the one before, that land exactly on 1.
    constexpr double stretch = 7.5625, span = 2.75;
    // The stretch is the span squared, so the first hop reaches 1 at t = 1 / 2.75. At t = 1 the
    // last gives 7.5625 * (0.125 / 2.75)² + 0.984375 = 1.
    if (t < 1 / span) return stretch * t * t;
    if (t < 2 / span) {
        t -= 1.5 / span;
        return stretch * t * t + 0.75;
    }
    if (t < 2.5 / span) {
        t -= 2.25 / span;
        return stretch * t * t + 0.9375;
    }
    t -= 2.625 / span;
    return stretch * t * t + 0.984375;
}

// The "In" form of each family, for 0 < t < 1; Out and InOut are built from it by symmetry.
double In(Family family, double t) {
    switch (family) {
        case Family::Sine:
            return 1 - std::cos(t * kPi / 2);
        case Family::Quad:
            return t * t;
        case Family::Cubic:
            return t * t * t;
        case Family::Quart:
            return t * t * t * t;
        case Family::Quint:
            return t * t * t * t * t;
        case Family::Expo:
            // At t = 0 this would give 2^-10, not 0; Evaluate returns the exact ends before coming
            // here.
            return std::exp2(10 * t - 10);
        case Family::Circ:
            return 1 - std::sqrt(1 - t * t);
        case Family::Back:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Family::Elastic:
            return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
        case Family::Bounce:
            return 1 - OutBounce(1 - t);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN too
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;

    // OutQuad is 5, so index 4 gives family 1 (Quad) and shape 1 (Out); at t = 0.5 that is 1 -
    // 0.5² = 0.75.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    const double x = t;
    switch (index % 3) {
        case 0:
            return static_cast<float>(In(family, x));
        case 1:
            return static_cast<float>(1 - In(family, 1 - x));
        default:
            // Each half runs the In curve at double speed and half height, and both meet at 0.5.
            return static_cast<float>(x < 0.5 ? In(family, 2 * x) / 2 : 1 - In(family, 2 - 2 * x) / 2);
    }
}

}  // namespace engine
