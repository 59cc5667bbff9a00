#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class TweenCore;
}

/// How a looping tween starts its next round: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// A weak handle to a running tween, returned by every TweenService operation.
/// Copies share the tween. Once the tween has completed, been killed, lost its
/// target or its service, every call is a no-op and IsActive() reads false.
/// Settings are meant for the frame the tween is made in; the setters return the
/// handle so they chain: `tweens.DoScale(popup, 0, 0.5f).SetEase(Ease::InQuint).OnComplete(...)`.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    /// Seconds to wait before the tween reads its start value. Ignored once it has begun;
    /// a negative or non-finite delay raises EngineError.
    Tween& SetDelay(float seconds);
    /// Rounds every value it sets to whole numbers (the exact end value is set as given).
    Tween& SetSnapping(bool snapping);
    /// True: advance by the unscaled frame time, so a time scale of 0 does not stop it.
    Tween& SetUpdate(bool independentOfTimeScale);
    /// Rounds of the tween; a negative count loops until killed, 0 counts as 1.
    /// A Yoyo tween with an even count ends at its start value.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Called once when the tween reaches its end (or is completed early); replaces any
    /// earlier callback. Never called when the tween is killed or its target dies.
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween where it is. With complete, it first jumps to its end value and
    /// calls OnComplete (an exception from either reaches the caller).
    void Kill(bool complete = false);
    /// The same as Kill(true).
    void Complete();
    /// Not yet completed or killed, and its target is alive.
    bool IsActive() const;

private:
    friend class TweenService;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : m_core(std::move(core)) {}
    /// The tween while it is active, else null.
    std::shared_ptr<detail::TweenCore> Live() const;

    std::weak_ptr<detail::TweenCore> m_core;
};

}  // namespace engine
