#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

/// Timeline and settings of one tween; subclasses say what a value is and how it is set.
/// Owned by the TweenService; handles observe it weakly.
class TweenCore {
public:
    /// Thresholds count as reached within this many seconds, so frame lengths that float
    /// cannot hold exactly (0.02 s) never push a completion one frame late.
    static constexpr double kTolerance = 1e-5;

    TweenCore(const Object* target, float duration, std::int64_t birthFrame);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    Ease ease = kDefaultEase;
    float delay = 0;
    int loops = 1;  ///< negative: endless
    LoopType loopType = LoopType::Restart;
    bool snapping = false;
    bool unscaled = false;
    std::function<void()> onComplete;

    bool finished() const { return m_finished; }
    bool started() const { return m_started; }
    std::int64_t birthFrame() const { return m_birthFrame; }
    bool TargetAlive() const { return !m_lifetime || m_lifetime->alive; }
    bool IsActive() const { return !m_finished && TargetAlive(); }
    bool Targets(const Lifetime& lifetime) const { return m_lifetime.get() == &lifetime; }
    /// The target's name while it lives, for error messages.
    std::string TargetName() const;

    /// Moves the timeline on; sets the value, or the end value and calls OnComplete.
    void Advance(double seconds);
    /// Stops; with complete, jumps to the end and calls OnComplete first.
    void Kill(bool complete);
    /// Stops without touching the target (after an error).
    void Abandon();

protected:
    /// Reads the start value (once, when the delay is over).
    virtual void Begin() = 0;
    /// Sets the value at an eased share of the way.
    virtual void Apply(float eased) = 0;
    /// Sets the exact end value, or the exact start value for a Yoyo ending where it began.
    virtual void Finish(bool atEnd) = 0;

    float m_duration;

private:
    void CompleteNow();
    bool EndsAtEnd() const;

    const Object* m_target;  // only read while m_lifetime says it lives
    std::shared_ptr<Lifetime> m_lifetime;
    std::int64_t m_birthFrame;
    double m_elapsed = 0;  // including the delay
    bool m_started = false;
    bool m_finished = false;
};

}  // namespace engine::detail
