#pragma once

#include <concepts>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

/// Values the generic TweenService::To can move.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, int> ||
    std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

/// Anything a tween may drive: its lifetime ends the tween.
template <class T>
concept TweenTarget = std::derived_from<T, Object>;

/// A layout rectangle (the anchored position of a UI element in its parent).
template <class T>
concept AnchoredPositionTarget = TweenTarget<T> && requires(T& target, Vector2 position) {
    { target.anchoredPosition() } -> std::convertible_to<Vector2>;
    target.SetAnchoredPosition(position);
};

/// A graphic with a tint (image, text label).
template <class T>
concept ColorTarget = TweenTarget<T> && requires(T& target, Color color) {
    { target.color() } -> std::convertible_to<Color>;
    target.SetColor(color);
};

/// A sound source.
template <class T>
concept VolumeTarget = TweenTarget<T> && requires(T& target, float volume) {
    { target.volume() } -> std::convertible_to<float>;
    target.SetVolume(volume);
};

/// A text label that can show only its first N visible characters.
template <class T>
concept VisibleCharactersTarget = TweenTarget<T> && requires(T& target, int count) {
    target.SetMaxVisibleCharacters(count);
};

}  // namespace engine
