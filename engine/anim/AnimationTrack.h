#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/anim/AnimationCurve.h"

namespace engine {

class GameObject;

/// One animated property of one object below the animator's object. `path` is relative
/// to the animator's object ("" is that object itself, "Body/Arm" a descendant).
class AnimationTrack {
public:
    explicit AnimationTrack(std::string path) : m_path(std::move(path)) {}
    virtual ~AnimationTrack() = default;

    const std::string& path() const { return m_path; }
    /// Sets the property of `target` to its value `time` seconds into the clip.
    virtual void Apply(GameObject& target, float time) const = 0;
    /// Time of the track's last key.
    virtual float duration() const = 0;

private:
    std::string m_path;
};

/// A track that hands the curve's value to a setter: the built-in transform and active
/// tracks, and any property of a component (a graphic's colour, a fill amount).
template <AnimatableValue T>
class PropertyTrack final : public AnimationTrack {
public:
    using Setter = std::function<void(GameObject&, T)>;

    PropertyTrack(std::string path, AnimationCurve<T> curve, Setter setter)
        : AnimationTrack(std::move(path)), m_curve(std::move(curve)), m_setter(std::move(setter)) {}

    void Apply(GameObject& target, float time) const override { m_setter(target, m_curve.Evaluate(time)); }
    float duration() const override { return m_curve.duration(); }
    const AnimationCurve<T>& curve() const { return m_curve; }

private:
    AnimationCurve<T> m_curve;
    Setter m_setter;
};

}  // namespace engine
