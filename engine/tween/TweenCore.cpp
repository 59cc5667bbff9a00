/*
 * Keeps a tween's clock and turns elapsed seconds into an eased share for the subclass. Advance
 * waits out the delay, calls Begin once, then Apply until the last round is over; CompleteNow then
 * calls Finish and the callback.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {

TweenCore::TweenCore(const Object* target, float duration, std::int64_t birthFrame)
    : m_duration(duration),
      m_target(target),
      m_lifetime(target ? target->lifetime() : nullptr),
      m_birthFrame(birthFrame) {}

std::string TweenCore::TargetName() const {
    if (!m_target) return "(no target)";
    return TargetAlive() ? "'" + m_target->name() + "'" : m_lifetime->description;
}

void TweenCore::Advance(double seconds) {
    if (m_finished) return;
    if (!TargetAlive()) {
        Abandon();
        return;
    }
    m_elapsed += seconds;
    if (!m_started) {
        if (m_elapsed + kTolerance < delay) return;
        m_started = true;
        Begin();
    }
    const double active = std::max(0.0, m_elapsed - delay);
    const double duration = m_duration;
    if (duration <= 0 || (loops > 0 && active + kTolerance >= duration * loops)) {
        CompleteNow();
        return;
    }
    double position = active / duration;  // rounds done, with the share of the current one
    double round = 0;
    if (loops != 1) {
        round = std::floor(position);
        // Within the tolerance of a round's end, the next round counts as begun: with duration 1
        // and active 0.999995, round becomes 1 and the slightly negative position is clamped to 0
        // below.
        if ((round + 1) * duration - active <= kTolerance) round += 1;
        position -= round;
    }
    float share = static_cast<float>(std::max(0.0, position));
    // Odd rounds run backwards: 1.25 rounds give a share of 0.75.
    if (loopType == LoopType::Yoyo && (static_cast<std::int64_t>(round) & 1)) share = 1 - share;
    Apply(Evaluate(ease, share));
}

void TweenCore::Kill(bool complete) {
    if (m_finished) return;
    if (complete && TargetAlive()) {
        CompleteNow();
    } else {
        Abandon();
    }
}

void TweenCore::Abandon() {
    m_finished = true;
    onComplete = nullptr;  // lets go of what the callback holds
}

// Two Yoyo rounds end at the start, three at the end; an endless tween completed early takes the
// end value.
bool TweenCore::EndsAtEnd() const { return loopType == LoopType::Restart || loops < 0 || loops % 2 == 1; }

void TweenCore::CompleteNow() {
    // Marked first: whatever the setter or callback does to this tween is then a no-op.
    m_finished = true;
    // Completed during its delay, the tween still needs its start value for Finish.
    if (!m_started) {
        m_started = true;
        Begin();
    }
    Finish(EndsAtEnd());
    if (auto callback = std::exchange(onComplete, nullptr)) callback();
}

}  // namespace engine::detail
