#include "engine/render/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int targetFrameRate, double idleTimeoutSeconds)
    : m_targetFrameRate(std::max(1, targetFrameRate)), m_idleTimeout(idleTimeoutSeconds) {}

void FramePacer::SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = std::max(1, framesPerSecond); }

void FramePacer::FrameStarted(double now) {
    const double period = 1.0 / m_targetFrameRate;
    // Deadlines advance by whole periods so the rate holds on average even when the
    // sleep overshoots a little; after a stall, or a frame run early, the schedule
    // restarts from now.
    if (!m_started || now > m_deadline + period || now < m_deadline) {
        m_deadline = now + period;
    } else {
        m_deadline += period;
    }
    m_started = true;
}

FrameWait FramePacer::DeadlineWait(double now) const {
    if (!m_started || now >= m_deadline) return {};
    return {FrameWait::Mode::UntilDeadline, m_deadline - now};
}

FrameWait FramePacer::Plan(double now, bool animating) const {
    if (animating) return DeadlineWait(now);
    if (!m_started) return {};
    // The idle timeout counts from the deadline, so a still frame is never due sooner
    // than an animated one would be.
    return {FrameWait::Mode::ForEvents, std::max(m_deadline, now) + m_idleTimeout - now};
}

}  // namespace engine
