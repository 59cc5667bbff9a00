/*
 * Owns the tweens and drives them once per frame. The factory methods check their arguments, build
 * a core stamped with the current frame and pass it to Add, which appends it and returns a weak
 * handle. Step advances the cores in list order and is the one place that removes them; Kill and
 * KillAll just mark them finished. That split lets callbacks make or kill tweens while a loop over
 * the list is running.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/tween/CallTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// Raised while the tween is being made, so the error reaches the caller instead of ending up in
// Step's log. The isfinite test is needed for NaN, which is not below 0.
void RequireDuration(float seconds, const char* what) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw EngineError(std::string("Tween ") + what + " must be a finite number of seconds >= 0, got " +
                          std::to_string(seconds));
    }
}

// An empty std::function would otherwise throw only when first called, frames later and far from
// the mistake.
template <class Function>
void RequireCallable(const Function& function, const char* what) {
    if (!function) throw EngineError(std::string("Tween needs a ") + what);
}

// TargetName copes with a target that died during the failing call, so this may run after any
// callback.
void LogFailure(const detail::TweenCore& tween, const char* what) {
    Debug::LogError("Tween on " + tween.TargetName() + " stopped: " + what);
}

}  // namespace

TweenService::TweenService(const TimeState& time, std::uint32_t seed) : m_time(time), m_seed(seed) {}

TweenService::~TweenService() = default;

void TweenService::Step() {
    if (m_stepping)
        throw EngineError("TweenService::Step was called from inside a tween; it runs once per frame");
    m_stepping = true;
    // Clears the flag on every way out, including an exception; left set, it would make all later
    // Steps throw.
    struct SteppingEnds {
        bool& stepping;
        ~SteppingEnds() { stepping = false; }
    } steppingEnds{m_stepping};
    // Tweens made by callbacks during this Step are appended, and wait for the next frame.
    const std::size_t count = m_tweens.size();
    bool anyFinished = false;
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing matters too: a callback that adds a tween may reallocate the vector, which
        // would break an iterator, while the core itself stays where it is on the heap.
        detail::TweenCore* tween = m_tweens[i].get();  // stays put: nothing is removed until the end
        if (tween->finished()) {
            anyFinished = true;
            continue;
        }
        // A tween made in frame 7 is passed over while frameCount is 7 and first advances at 8.
        if (tween->birthFrame() >= m_time.frameCount) continue;
        try {
            tween->Advance(tween->unscaled ? m_time.unscaledDeltaTime : m_time.deltaTime);
        } catch (const std::exception& error) {
            // Stopped before logging, so it cannot run and fail again next frame.
            tween->Abandon();
            LogFailure(*tween, error.what());
        } catch (...) {
            tween->Abandon();
            LogFailure(*tween, "unknown exception");
        }
        anyFinished = anyFinished || tween->finished();
    }
    // Tweens finished outside this loop (killed meanwhile) are swept by a later Step.
    if (anyFinished) std::erase_if(m_tweens, [](const auto& tween) { return tween->finished(); });
}

// type_identity_t keeps the getter and setter out of template deduction, so T comes from end or is
// named by the caller, and plain lambdas convert to std::function.
template <TweenValue T>
Tween TweenService::To(const Object& target, std::type_identity_t<std::function<T()>> getter,
                       std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    RequireDuration(duration, "duration");
    RequireCallable(getter, "getter");
    RequireCallable(setter, "setter");
    return Add(std::make_shared<detail::ValueTween<T>>(target, std::move(getter), std::move(setter), end,
                                                       duration, m_time.frameCount));
}

// The body of To is visible only here, so each value type needs its own instantiation; a call with
// another accepted T would compile but not link.
template Tween TweenService::To<float>(const Object&, std::function<float()>, std::function<void(float)>,
                                       float, float);
template Tween TweenService::To<double>(const Object&, std::function<double()>, std::function<void(double)>,
                                        double, float);
template Tween TweenService::To<int>(const Object&, std::function<int()>, std::function<void(int)>, int,
                                     float);
template Tween TweenService::To<Vector2>(const Object&, std::function<Vector2()>,
                                         std::function<void(Vector2)>, Vector2, float);
template Tween TweenService::To<Vector3>(const Object&, std::function<Vector3()>,
                                         std::function<void(Vector3)>, Vector3, float);
template Tween TweenService::To<Color>(const Object&, std::function<Color()>, std::function<void(Color)>,
                                       Color, float);

Tween TweenService::Shake(const Object& target, std::function<Vector3()> getter,
                          std::function<void(Vector3)> setter, float duration, Vector3 strength, int vibrato,
                          float randomness, bool snapping, bool fadeOut) {
    RequireDuration(duration, "duration");
    RequireCallable(getter, "getter");
    RequireCallable(setter, "setter");
    const detail::ShakeTween::Settings settings{duration,   strength, vibrato,
                                                randomness, fadeOut,  NextShakeSeed()};
    // Snapping is a setting of the core, not of the shake, so it goes through the new handle,
    // which is still active at this point.
    return Add(std::make_shared<detail::ShakeTween>(target, std::move(getter), std::move(setter), settings,
                                                    m_time.frameCount))
        .SetSnapping(snapping);
}

// Without an owner there is no lifetime to watch, so the call stays pending until it is made or
// killed.
Tween TweenService::DelayedCall(float delay, std::function<void()> callback, const Object* owner) {
    RequireDuration(delay, "delay");
    RequireCallable(callback, "callback");
    return Add(std::make_shared<detail::CallTween>(owner, delay, std::move(callback), m_time.frameCount));
}

// Holding the chosen tweens strongly keeps them valid even if a callback drops other references.
// The count includes tweens whose callback threw or that an earlier callback in this loop had
// already killed.
std::size_t TweenService::Kill(const Object& target, bool complete) {
    const Lifetime& lifetime = *target.lifetime();
    // Chosen before any callback runs, so tweens those callbacks make are left alone.
    std::vector<std::shared_ptr<detail::TweenCore>> doomed;
    for (const auto& tween : m_tweens) {
        if (tween->IsActive() && tween->Targets(lifetime)) doomed.push_back(tween);
    }
    for (const auto& tween : doomed) {
        try {
            // No Abandon is needed after a throw, since the core marks itself finished before it
            // calls anything.
            tween->Kill(complete);
        } catch (const std::exception& error) {
            LogFailure(*tween, error.what());
        } catch (...) {
            LogFailure(*tween, "unknown exception");
        }
    }
    return doomed.size();
}

// The list keeps its size, so a call from inside Step does not upset its indices; the next sweep
// removes the entries.
void TweenService::KillAll() {
    for (const auto& tween : m_tweens) tween->Abandon();
}

// Counted afresh, because the list may still hold finished tweens and ones whose target has died.
std::size_t TweenService::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) { return tween->IsActive(); }));
}

// The handle is made first, as the move leaves core empty.
Tween TweenService::Add(std::shared_ptr<detail::TweenCore> core) {
    Tween handle{core};
    m_tweens.push_back(std::move(core));
    return handle;
}

// The counter rises before use, so the first shake gets m_seed plus one increment. Unsigned
// arithmetic wraps on overflow, and the same seed and order of shakes give the same sequence.
std::uint32_t TweenService::NextShakeSeed() {
    // Spread consecutive shakes apart (the golden-ratio increment) from one fixed seed.
    return m_seed + 0x9e3779b9u * ++m_shakesMade;
}

}  // namespace engine
