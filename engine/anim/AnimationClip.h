#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"

namespace engine {

/// A named piece of animation: tracks that set properties of objects below the
/// animator's object over `length` seconds, and events at marked moments. Built once,
/// then shared read-only (`std::shared_ptr<const AnimationClip>`) by every animator
/// that plays it.
///
/// Setters run on the main thread during the animator's evaluation; they may use only
/// the object they are given and what outlives it.
class AnimationClip {
public:
    /// Raises EngineError for an empty name or a length that is not a positive number of seconds.
    AnimationClip(std::string name, float length, bool loop = false);
    AnimationClip(AnimationClip&&) noexcept = default;
    AnimationClip& operator=(AnimationClip&&) noexcept = default;

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool loop() const { return m_loop; }

    // Each Animate call raises EngineError when a key lies past the clip's length.
    AnimationClip& AnimateLocalPosition(std::string path, AnimationCurve<Vector3> curve);
    AnimationClip& AnimateLocalScale(std::string path, AnimationCurve<Vector3> curve);
    /// Degrees about the view axis.
    AnimationClip& AnimateLocalRotation(std::string path, AnimationCurve<float> curve);
    AnimationClip& AnimateActive(std::string path, AnimationCurve<bool> curve);
    /// Any other property: `setter` gets the target object and the curve's value, e.g.
    /// `[](GameObject& o, Color c) { o.GetComponent<Image>()->SetColor(c); }`.
    template <AnimatableValue T>
    AnimationClip& AnimateProperty(std::string path, AnimationCurve<T> curve,
                                   std::type_identity_t<std::function<void(GameObject&, T)>> setter);

    /// Raises EngineError for a time outside 0 … length or an empty function name.
    /// Events are kept in time order; events at the same time keep the order they were added in.
    AnimationClip& AddEvent(AnimationEvent event);

    const std::vector<std::unique_ptr<AnimationTrack>>& tracks() const { return m_tracks; }
    const std::vector<AnimationEvent>& events() const { return m_events; }

private:
    void AddTrack(std::unique_ptr<AnimationTrack> track);

    std::string m_name;
    float m_length;
    bool m_loop;
    std::vector<std::unique_ptr<AnimationTrack>> m_tracks;
    std::vector<AnimationEvent> m_events;
};

template <AnimatableValue T>
AnimationClip& AnimationClip::AnimateProperty(
    std::string path, AnimationCurve<T> curve,
    std::type_identity_t<std::function<void(GameObject&, T)>> setter) {
    if (!setter) throw EngineError("Animation clip '" + m_name + "': a property track needs a setter");
    AddTrack(std::make_unique<PropertyTrack<T>>(std::move(path), std::move(curve), std::move(setter)));
    return *this;
}

}  // namespace engine
