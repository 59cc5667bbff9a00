/*
 * Forwards calls on a handle to the tween core it observes weakly. Setters write straight into the
 * core's fields, where the next Advance reads them, and do nothing once Live() returns null.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// A lock alone is not enough: a finished core stays in the service's list until a sweep.
std::shared_ptr<detail::TweenCore> Tween::Live() const {
    auto core = m_core.lock();
    return core && core->IsActive() ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Live()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Checked before Live(), so a bad delay throws even on an empty handle.
    if (!std::isfinite(seconds) || seconds < 0) {
        throw EngineError("Tween delay must be a finite number of seconds >= 0, got " +
                          std::to_string(seconds));
    }
    // A later change would shift the running timeline and make the value jump.
    if (auto core = Live(); core && !core->started()) core->delay = seconds;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (auto core = Live()) core->snapping = snapping;
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (auto core = Live()) core->unscaled = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Live()) {
        // Advance takes only counts above 0 as finite, so a stored 0 would loop forever.
        core->loops = count == 0 ? 1 : count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Live()) core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // Held strongly for the call: the callback may make the service drop the tween.
    if (auto core = m_core.lock()) core->Kill(complete);
}

void Tween::Complete() { Kill(true); }

bool Tween::IsActive() const { return Live() != nullptr; }

}  // namespace engine
