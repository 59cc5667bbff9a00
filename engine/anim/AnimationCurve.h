#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

/// Values an animation curve can carry. Numbers, vectors and colours blend between
/// keys; bool and int hold each key's value until the next key (frames, switches).
template <class T>
concept AnimatableValue =
    std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Color> || std::is_same_v<T, bool> || std::is_same_v<T, int>;

template <AnimatableValue T>
constexpr bool kSteppedValue = std::is_same_v<T, bool> || std::is_same_v<T, int>;

template <AnimatableValue T>
struct Keyframe {
    float time = 0;  ///< seconds into the clip
    T value{};
    /// Shapes the way from this key to the next one; stepped values ignore it.
    Ease ease = Ease::Linear;
};

/// A value over time given by keys. Before the first key it reads the first key's value,
/// after the last the last one's. Two keys may share a time: the value jumps there, and at
/// that very time the later key holds.
template <AnimatableValue T>
class AnimationCurve {
public:
    /// Raises EngineError for no keys, a negative or non-finite time, or keys out of order.
    AnimationCurve(std::vector<Keyframe<T>> keys);
    AnimationCurve(std::initializer_list<Keyframe<T>> keys)
        : AnimationCurve(std::vector<Keyframe<T>>(keys)) {}

    static AnimationCurve Constant(T value) { return AnimationCurve({Keyframe<T>{0, value}}); }

    T Evaluate(float time) const;
    /// Time of the last key.
    float duration() const { return m_keys.back().time; }
    const std::vector<Keyframe<T>>& keys() const { return m_keys; }

private:
    std::vector<Keyframe<T>> m_keys;
};

// ---- templates ------------------------------------------------------------

template <AnimatableValue T>
AnimationCurve<T>::AnimationCurve(std::vector<Keyframe<T>> keys) : m_keys(std::move(keys)) {
    if (m_keys.empty()) throw EngineError("An animation curve needs at least one key");
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        const float time = m_keys[i].time;
        if (!std::isfinite(time) || time < 0) {
            throw EngineError("Animation key " + std::to_string(i) + " has time " + std::to_string(time) +
                              "; key times are seconds from 0 on");
        }
        if (i > 0 && time < m_keys[i - 1].time) {
            throw EngineError("Animation key " + std::to_string(i) + " at " + std::to_string(time) +
                              " s comes before the key ahead of it; keys must be in time order");
        }
    }
}

template <AnimatableValue T>
T AnimationCurve<T>::Evaluate(float time) const {
    const auto later = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                        [](float t, const Keyframe<T>& key) { return t < key.time; });
    if (later == m_keys.begin()) return m_keys.front().value;
    const Keyframe<T>& from = *(later - 1);
    if (later == m_keys.end()) return from.value;
    if constexpr (kSteppedValue<T>) {
        return from.value;
    } else {
        const Keyframe<T>& to = *later;
        // to.time > from.time here: keys sharing a time never bracket `time` from both sides.
        const float share = engine::Evaluate(from.ease, (time - from.time) / (to.time - from.time));
        if constexpr (std::is_same_v<T, float>) {
            return Mathf::LerpUnclamped(from.value, to.value, share);
        } else {
            return Lerp(from.value, to.value, share);
        }
    }
}

}  // namespace engine
