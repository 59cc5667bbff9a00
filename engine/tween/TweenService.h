#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class Transform;

namespace detail {
class TweenCore;
}

/// Runs every tween and delayed call of an engine. Main thread only.
///
/// Timing, with frame N the frame whose TimeState has frameCount N (the engine adds one
/// per frame; a service whose clock never counts frames never moves its tweens):
/// - A tween made at any moment of frame N (in Update, a routine, a continuation, a
///   tween callback during Step, LateUpdate) first advances in the Step of frame N+1,
///   so its time counts from the frame it was made in: a 1 s tween made in frame N
///   completes in the first frame at least 1 s of game time later.
/// - Each Step adds deltaTime to the tween's elapsed time (unscaledDeltaTime after
///   SetUpdate(true)). Once the delay has passed it reads its start value from the
///   target and, in the same Step, sets the value for the time past the delay.
/// - When the time past the delay reaches the duration (times the loops) it sets the
///   exact end value, then calls OnComplete once. A duration of 0 does that in its
///   first Step. Thresholds count as reached within 10 µs of float rounding.
/// - Tweens step in the order they were made, so of two tweens on one value the newer
///   one's value is the one that stays in each frame.
/// - A tween lives as long as its target (the Object it was made for): once the target
///   is dead the tween is dropped silently; it never sets a value on a dead target and
///   never calls back for it. Getters, setters and callbacks may only use the target
///   and what outlives it.
/// - An exception from a getter, setter or callback during Step is written to the
///   debug log as an error with the target's name, and only that tween stops.
/// Stepping allocates nothing; a tween allocates only when it is made.
class TweenService {
public:
    /// `time` is the engine's clock state; it must outlive the service. `seed` fixes the
    /// random directions of shakes.
    explicit TweenService(const TimeState& time, std::uint32_t seed = 0x5eed1234u);
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    /// Advances every tween by one frame (the engine calls it after asynchronous
    /// continuations, before LateUpdate). Raises EngineError when called from a tween.
    void Step();

    // ---- generic ----------------------------------------------------------------

    /// Moves a value from what `getter` reads (once the delay is over) to `end`, through
    /// `setter`. Ints are rounded to the nearest whole number at every step.
    template <TweenValue T>
    Tween To(const Object& target, std::type_identity_t<std::function<T()>> getter,
             std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    /// Shakes a position around where it was when the shake began, and ends exactly
    /// there. About `vibrato` shakes per second; each shake heads roughly opposite to
    /// the last, turned by a random angle of up to `randomness` degrees (0..180). Offsets
    /// stay within `strength` on each axis, shrinking to 0 over the duration with fadeOut.
    /// Shakes move in the x-y plane (strength.z is ignored) and are eased Linear unless
    /// SetEase says otherwise.
    Tween Shake(const Object& target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                bool snapping = false, bool fadeOut = true);

    /// Calls `callback` once `delay` seconds have passed; dropped without a call when the
    /// owner dies first. Kill(true) or Complete() calls it at once.
    Tween DelayedCall(float delay, std::function<void()> callback, const Object* owner = nullptr);

    // ---- transforms ---------------------------------------------------------------

    Tween DoMove(Transform& transform, Vector3 end, float duration);  ///< world position
    Tween DoMoveX(Transform& transform, float x, float duration);
    Tween DoMoveY(Transform& transform, float y, float duration);
    Tween DoLocalMove(Transform& transform, Vector3 end, float duration);
    Tween DoLocalMoveX(Transform& transform, float x, float duration);
    Tween DoLocalMoveY(Transform& transform, float y, float duration);
    Tween DoScale(Transform& transform, Vector3 end, float duration);
    Tween DoScale(Transform& transform, float uniform, float duration);
    /// Shakes the local position (see Shake).
    Tween DoShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool snapping = false, bool fadeOut = true);
    Tween DoShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                          float randomness = 90, bool snapping = false, bool fadeOut = true);

    // ---- interface elements and sounds (any class with the named accessors) --------

    template <AnchoredPositionTarget T>
    Tween DoAnchorPos(T& target, Vector2 end, float duration);
    template <AnchoredPositionTarget T>
    Tween DoAnchorPosX(T& target, float x, float duration);
    template <AnchoredPositionTarget T>
    Tween DoAnchorPosY(T& target, float y, float duration);
    /// Shakes the anchored position (see Shake).
    template <AnchoredPositionTarget T>
    Tween DoShakeAnchorPos(T& target, float duration, Vector2 strength, int vibrato = 10,
                           float randomness = 90, bool snapping = false, bool fadeOut = true);
    template <AnchoredPositionTarget T>
    Tween DoShakeAnchorPos(T& target, float duration, float strength, int vibrato = 10, float randomness = 90,
                           bool snapping = false, bool fadeOut = true);

    template <ColorTarget T>
    Tween DoColor(T& target, Color end, float duration);
    /// Moves only the alpha; the other channels are read at every step.
    template <ColorTarget T>
    Tween DoFade(T& target, float alpha, float duration);

    template <VolumeTarget T>
    Tween DoVolume(T& target, float volume, float duration);

    /// Typing: hides the text at once (0 visible characters), then reveals whole
    /// characters up to `characterCount`, Linear unless SetEase says otherwise.
    template <VisibleCharactersTarget T>
    Tween DoText(T& target, int characterCount, float duration);

    // ---- control --------------------------------------------------------------------

    /// Kills every active tween and delayed call of the target (the object the operation
    /// was given: for transform tweens the Transform); with complete, each
    /// jumps to its end and calls back first (an exception there is logged, and the
    /// others still complete). Tweens made by those callbacks live on. Returns how many.
    std::size_t Kill(const Object& target, bool complete = false);
    /// Kills everything without completing.
    void KillAll();
    /// Tweens and delayed calls not yet finished whose target lives.
    std::size_t ActiveCount() const;

private:
    Tween Add(std::shared_ptr<detail::TweenCore> core);
    std::uint32_t NextShakeSeed();

    const TimeState& m_time;
    std::uint32_t m_seed;
    std::uint32_t m_shakesMade = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    bool m_stepping = false;
};

// ---- templates ---------------------------------------------------------------------

template <AnchoredPositionTarget T>
Tween TweenService::DoAnchorPos(T& target, Vector2 end, float duration) {
    T* element = &target;
    return To<Vector2>(
        target, [element] { return Vector2(element->anchoredPosition()); },
        [element](Vector2 position) { element->SetAnchoredPosition(position); }, end, duration);
}

template <AnchoredPositionTarget T>
Tween TweenService::DoAnchorPosX(T& target, float x, float duration) {
    T* element = &target;
    return To<float>(
        target, [element] { return Vector2(element->anchoredPosition()).x; },
        [element](float value) {
            Vector2 position = element->anchoredPosition();
            position.x = value;
            element->SetAnchoredPosition(position);
        },
        x, duration);
}

template <AnchoredPositionTarget T>
Tween TweenService::DoAnchorPosY(T& target, float y, float duration) {
    T* element = &target;
    return To<float>(
        target, [element] { return Vector2(element->anchoredPosition()).y; },
        [element](float value) {
            Vector2 position = element->anchoredPosition();
            position.y = value;
            element->SetAnchoredPosition(position);
        },
        y, duration);
}

template <AnchoredPositionTarget T>
Tween TweenService::DoShakeAnchorPos(T& target, float duration, Vector2 strength, int vibrato,
                                     float randomness, bool snapping, bool fadeOut) {
    T* element = &target;
    return Shake(
        target, [element] { return Vector3(Vector2(element->anchoredPosition())); },
        [element](Vector3 position) { element->SetAnchoredPosition(position.xy()); }, duration,
        Vector3(strength), vibrato, randomness, snapping, fadeOut);
}

template <AnchoredPositionTarget T>
Tween TweenService::DoShakeAnchorPos(T& target, float duration, float strength, int vibrato, float randomness,
                                     bool snapping, bool fadeOut) {
    return DoShakeAnchorPos(target, duration, Vector2(strength, strength), vibrato, randomness, snapping,
                            fadeOut);
}

template <ColorTarget T>
Tween TweenService::DoColor(T& target, Color end, float duration) {
    T* graphic = &target;
    return To<Color>(
        target, [graphic] { return Color(graphic->color()); },
        [graphic](Color color) { graphic->SetColor(color); }, end, duration);
}

template <ColorTarget T>
Tween TweenService::DoFade(T& target, float alpha, float duration) {
    T* graphic = &target;
    return To<float>(
        target, [graphic] { return Color(graphic->color()).a; },
        [graphic](float value) {
            Color color = graphic->color();
            color.a = value;
            graphic->SetColor(color);
        },
        alpha, duration);
}

template <VolumeTarget T>
Tween TweenService::DoVolume(T& target, float volume, float duration) {
    T* source = &target;
    return To<float>(
        target, [source] { return static_cast<float>(source->volume()); },
        [source](float value) { source->SetVolume(value); }, volume, duration);
}

template <VisibleCharactersTarget T>
Tween TweenService::DoText(T& target, int characterCount, float duration) {
    T* label = &target;
    const int count = characterCount > 0 ? characterCount : 0;
    Tween typing = To<float>(
        target, [] { return 0.0f; },
        [label, count](float shown) {
            // A count within float rounding of a whole character shows that character.
            const int whole = static_cast<int>(std::floor(shown + 1e-3f));
            label->SetMaxVisibleCharacters(whole < 0 ? 0 : whole > count ? count : whole);
        },
        static_cast<float>(count), duration);
    label->SetMaxVisibleCharacters(0);
    return typing.SetEase(Ease::Linear);
}

}  // namespace engine
