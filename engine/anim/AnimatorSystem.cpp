#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

namespace engine {

// Made during some frame: the first Step still covers that whole frame, so an animator enabled
// in it advances by the frame's time like every other one.
AnimatorSystem::AnimatorSystem(Engine& engine)
    : m_time(engine.time()), m_lastTime(engine.time().time - engine.time().deltaTime) {
    m_step = engine.AddHook(Engine::Phase::Animation, [this] { Step(); });
}

void AnimatorSystem::Add(Animator& animator) {
    if (animator.m_systemSlot >= 0) return;
    animator.m_systemSlot = static_cast<std::int32_t>(m_animators.size());
    m_animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    if (animator.m_systemSlot < 0) return;
    m_animators[static_cast<std::size_t>(animator.m_systemSlot)] = nullptr;
    animator.m_systemSlot = -1;
    ++m_holes;
    if (!m_stepping) Compact();
}

void AnimatorSystem::Step() {
    if (m_stepping) throw EngineError("Animators are already being evaluated");
    const double seconds = m_time.time - m_lastTime;
    m_lastTime = m_time.time;
    m_stepping = true;
    // Receivers may enable, disable or add animators: those added now wait for the next Step.
    const std::size_t count = m_animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = m_animators[i]) animator->Evaluate(seconds);
    }
    m_stepping = false;
    Compact();
}

void AnimatorSystem::Compact() {
    if (m_holes == 0) return;
    std::size_t kept = 0;
    for (Animator* animator : m_animators) {
        if (!animator) continue;
        animator->m_systemSlot = static_cast<std::int32_t>(kept);
        m_animators[kept++] = animator;
    }
    m_animators.resize(kept);
    m_holes = 0;
}

}  // namespace engine
