#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace engine {

class Animator;
class Engine;

/// The engine's live animators, evaluated together once per frame in the engine's Animation phase
/// (after Update, routines and asynchronous continuations; before the tweens and LateUpdate).
/// Animators join when enabled and leave when disabled; one that joins during a pass is first
/// evaluated in the next one. An engine service (Engine::Service), made when the first animator
/// is enabled. Main thread only.
class AnimatorSystem {
public:
    explicit AnimatorSystem(Engine& engine);
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);

    /// Evaluates every live animator by the game time since the previous Step.
    void Step();

    std::size_t count() const { return m_animators.size() - m_holes; }

private:
    void Compact();

    const TimeState& m_time;
    double m_lastTime;
    std::vector<Animator*> m_animators;
    std::size_t m_holes = 0;
    bool m_stepping = false;
    FrameHook m_step;
};

}  // namespace engine
