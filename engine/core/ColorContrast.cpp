/*
 * Measures how well one colour stands out on another and finds a darker shade that stands out
 * enough. The ratio ignores alpha, so a translucent colour has to go through Composite first.
 */
#include "engine/core/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(Color a, Color b) {
    const float first = RelativeLuminance(a);
    const float second = RelativeLuminance(b);
    // Lighter over darker makes the argument order irrelevant; white and black give 1.05 / 0.05 =
    // 21.
    return (std::max(first, second) + 0.05f) / (std::min(first, second) + 0.05f);
}

Color Composite(Color top, Color bottom) {
    const float alpha = top.a + bottom.a * (1 - top.a);
    // Two fully transparent colours would make mix divide by zero.
    if (alpha <= 0) return Color::Clear();
    const auto mix = [&](float over, float under) {
        return (over * top.a + under * bottom.a * (1 - top.a)) / alpha;
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), alpha};
}

Color DarkenToContrast(Color color, Color background, float ratio) {
    // Counting down from 100 percent returns the passing shade nearest the original.
    for (int step = 100; step >= 0; --step) {
        const float scale = static_cast<float>(step) / 100;
        const Color shade{color.r * scale, color.g * scale, color.b * scale, 1};
        if (ContrastRatio(shade, background) >= ratio) return shade;
    }
    return Color::Black();
}

}  // namespace engine
