#pragma once

#include <cstdint>

namespace engine {

/// Easing curves: each maps the share of a tween's time that has passed (0..1) to the
/// share of the way from start to end value. Every curve gives exactly 0 at 0 and
/// exactly 1 at 1; Back and Elastic overshoot in between.
/// Each family lists In, Out, InOut in that order; Evaluate relies on it.
// clang-format off
enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The curve of tweens that name none.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased share at `t`; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

}  // namespace engine
