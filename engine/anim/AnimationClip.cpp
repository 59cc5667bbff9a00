/*
 * Builds an animation clip and rejects bad input while it is being built, so that playback can
 * rely on its times. Each Animate method pairs a curve with a setter for one property and passes
 * both through AnimateProperty to AddTrack, which holds the track to the clip's length. Events go
 * through their own check into a list sorted by time. The methods return the clip itself, so calls
 * can be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_name(std::move(name)), m_length(length), m_loop(loop) {
    // The checks read m_name, since `name` has already been moved from.
    if (m_name.empty()) throw EngineError("An animation clip needs a name");
    if (!std::isfinite(length) || length <= 0) {
        throw EngineError("Animation clip '" + m_name + "' has length " + std::to_string(length) +
                          "; a clip lasts a positive number of seconds");
    }
}

AnimationClip& AnimationClip::AnimateLocalPosition(std::string path, AnimationCurve<Vector3> curve) {
    return AnimateProperty<Vector3>(std::move(path), std::move(curve), [](GameObject& object, Vector3 value) {
        object.transform().SetLocalPosition(value);
    });
}

AnimationClip& AnimationClip::AnimateLocalScale(std::string path, AnimationCurve<Vector3> curve) {
    return AnimateProperty<Vector3>(std::move(path), std::move(curve), [](GameObject& object, Vector3 value) {
        object.transform().SetLocalScale(value);
    });
}

AnimationClip& AnimationClip::AnimateLocalRotation(std::string path, AnimationCurve<float> curve) {
    return AnimateProperty<float>(std::move(path), std::move(curve), [](GameObject& object, float degrees) {
        object.transform().SetLocalRotation(degrees);
    });
}

AnimationClip& AnimationClip::AnimateActive(std::string path, AnimationCurve<bool> curve) {
    return AnimateProperty<bool>(std::move(path), std::move(curve),
                                 [](GameObject& object, bool active) { object.SetActive(active); });
}

void AnimationClip::AddTrack(std::unique_ptr<AnimationTrack> track) {
    // Keys are in time order, so the last one's time speaks for the whole track. A key exactly at
    // the clip's end is accepted.
    if (track->duration() > m_length) {
        throw EngineError("Animation clip '" + m_name + "': the track of '" + track->path() +
                          "' has a key at " + std::to_string(track->duration()) +
                          " s, past the clip's length of " + std::to_string(m_length) + " s");
    }
    m_tracks.push_back(std::move(track));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    if (event.functionName.empty()) {
        throw EngineError("Animation clip '" + m_name + "': an event needs a function name");
    }
    // NaN needs the isfinite test, as both range comparisons are false for it.
    if (!std::isfinite(event.time) || event.time < 0 || event.time > m_length) {
        throw EngineError("Animation clip '" + m_name + "': event '" + event.functionName + "' at " +
                          std::to_string(event.time) + " s lies outside the clip (0 to " +
                          std::to_string(m_length) + " s)");
    }
    // Finds the first event later than the new one. With events at 0.5, 1 and 1, another at 1 goes
    // to the end, behind its equals.
    const auto at =
        std::upper_bound(m_events.begin(), m_events.end(), event.time,
                         [](float time, const AnimationEvent& other) { return time < other.time; });
    m_events.insert(at, std::move(event));
    return *this;
}

}  // namespace engine
