/*
 * Moves a position along a random zigzag around its start and back. The constructor fixes all
 * waypoints as offsets in x and y, and Apply interpolates between neighbours and hands start plus
 * offset to the setter.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::detail {

ShakeTween::ShakeTween(const Object& target, std::function<Vector3()> getter,
                       std::function<void(Vector3)> setter, const Settings& settings, std::int64_t birthFrame)
    : TweenCore(&target, settings.duration, birthFrame),
      m_getter(std::move(getter)),
      m_setter(std::move(setter)) {
    // Linear easing gives every segment the same share of the time.
    ease = Ease::Linear;
    // At least one shake out and the way back, however short or calm.
    const int segments = std::max(2, static_cast<int>(std::lround(settings.vibrato * settings.duration)));
    // The largest deviation from straight back, in radians; 0 keeps the shake on one line.
    const double turn = std::clamp(settings.randomness, 0.0f, 180.0f) * (Mathf::Pi / 180.0);

    // The path depends on the seed, so equal settings repeat it.
    std::mt19937 random(settings.seed);
    std::uniform_real_distribution<double> anyDirection(0, 2 * Mathf::Pi);
    std::uniform_real_distribution<double> deviation(-turn, turn);

    m_waypoints.reserve(segments + 1);
    m_waypoints.push_back(Vector3::Zero());
    double direction = anyDirection(random);
    for (int i = 1; i < segments; ++i) {
        // Shrinks evenly towards the end: five segments reach 0.8, 0.6, 0.4 and 0.2 of the
        // strength.
        const double reach = settings.fadeOut ? 1.0 - static_cast<double>(i) / segments : 1.0;
        m_waypoints.push_back({static_cast<float>(std::cos(direction) * reach * settings.strength.x),
                               static_cast<float>(std::sin(direction) * reach * settings.strength.y), 0});
        // Back across the start, so the motion reads as shaking rather than drifting.
        direction += Mathf::Pi + deviation(random);
    }
    m_waypoints.push_back(Vector3::Zero());
}

void ShakeTween::Apply(float eased) {
    const int segments = static_cast<int>(m_waypoints.size()) - 1;
    const float along = std::clamp(eased, 0.0f, 1.0f) * segments;
    // At eased = 1 with five segments, `along` is 5; capping the index at 4 keeps index + 1 in
    // range and lands on the final zero offset.
    const int index = std::min(static_cast<int>(along), segments - 1);
    const Vector3 offset = Lerp(m_waypoints[index], m_waypoints[index + 1], along - index);
    Vector3 position = m_start + offset;
    if (snapping) position = {std::round(position.x), std::round(position.y), std::round(position.z)};
    m_setter(position);
}

}  // namespace engine::detail
