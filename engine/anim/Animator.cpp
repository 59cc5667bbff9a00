/*
 * Moves a playhead through the current state's clip, setting the animated properties and calling
 * event receivers on the way. Evaluate splits a frame's time at events and clip ends, using Sample
 * for the pose and Deliver for the calls. Setters and receivers may call Play or disable the
 * animator, so Enter raises m_generation, and Sample and Evaluate stop once Interrupted sees a
 * change. Bind looks up the track targets lazily, when Sample finds m_bound false.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Frame times are sums of rounded numbers: a moment this close counts as reached, so an
// event or a clip end never slips a frame late.
constexpr double kTolerance = 1e-5;
constexpr double kNever = std::numeric_limits<double>::infinity();
// A frame's time split into events and clip ends; only absurd speeds need more than this.
constexpr int kMaxSegments = 100000;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// The system keeps a raw pointer to each registered animator, so one that dies with a slot has to
// be taken out. A negative slot means it is not registered.
Animator::~Animator() {
    if (m_systemSlot < 0) return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindService<AnimatorSystem>()) system->Remove(*this);
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Runs before anything is assigned, so a rejected controller leaves the old one playing.
    if (controller) controller->Validate();
    m_controller = std::move(controller);
    Enter(m_controller ? m_controller->defaultState() : -1);
}

void Animator::Play(std::string_view stateName) {
    const int state = m_controller ? m_controller->FindState(stateName) : -1;
    if (state < 0) {
        Debug::LogError(Describe() + " has no state named '" + std::string(stateName) + "' to play" +
                        (m_controller ? "" : " (it has no controller)"));
        return;
    }
    Enter(state);
}

bool Animator::HasState(std::string_view stateName) const {
    return m_controller && m_controller->FindState(stateName) >= 0;
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0) {
        throw EngineError(Describe() + ": speed " + std::to_string(speed) +
                          " is not allowed; an animator's speed is 0 (frozen) or more");
    }
    m_speed = speed;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    if (m_state < 0) return {};
    const AnimatorState& state = m_controller->states()[static_cast<std::size_t>(m_state)];
    const float length = state.clip->length();
    return AnimatorStateInfo{state.name, m_time / length, length, state.clip->loop(), state.speed};
}

void Animator::OnEnable() {
    Engine::Current().Service<AnimatorSystem>().Add(*this);
    // Objects below may have come or gone while the animator was off.
    m_bound = false;
}

void Animator::OnDisable() { Engine::Current().Service<AnimatorSystem>().Remove(*this); }

// Raises m_generation even when the same state starts over, which a comparison of state indexes
// would miss. The old targets belong to the old clip's tracks, so they are dropped and looked up
// again at the next Sample.
void Animator::Enter(int state) {
    m_state = state;
    m_time = 0;
    m_eventIndex = 0;
    m_eventRound = 0;
    m_advanced = false;
    ++m_generation;
    m_targets.clear();
    m_bound = false;
}

void Animator::Bind() {
    m_targets.clear();
    const AnimationClip& clip = *m_controller->states()[static_cast<std::size_t>(m_state)].clip;
    for (const auto& track : clip.tracks()) {
        GameObject* target =
            track->path().empty() ? &gameObject() : gameObject().FindDescendant(track->path());
        if (!target) {
            Debug::LogWarning(Describe() + ": clip '" + clip.name() + "' animates '" + track->path() +
                              "', which is not below the animator's object");
        }
        // An empty target is stored too: Sample pairs m_targets with the clip's tracks by index,
        // and a left-out entry would shift the later ones.
        m_targets.emplace_back(target);
    }
    m_bound = true;
}

bool Animator::Interrupted(std::uint64_t generation) const {
    return m_generation != generation || !isActiveAndEnabled();
}

// Once a setter has led to Enter, m_targets is empty, so the loop has to stop before it reads the
// next target.
bool Animator::Sample() {
    if (!m_bound) Bind();
    const std::uint64_t generation = m_generation;
    const AnimationClip& clip = *m_controller->states()[static_cast<std::size_t>(m_state)].clip;
    const double length = clip.length();
    // At 4.5 s a looping 2 s clip is sampled at 0.5 s, while a non-looping one stays at 2 s.
    const float time = static_cast<float>(clip.loop() ? std::fmod(m_time, length) : std::min(m_time, length));
    for (std::size_t i = 0; i < clip.tracks().size(); ++i) {
        GameObject* target = m_targets[i].TryGet();
        if (!target) continue;
        clip.tracks()[i]->Apply(*target, time);
        // A setter that switches objects on or off runs their OnEnable/OnDisable, which may play
        // another state or switch this animator off.
        if (Interrupted(generation)) return false;
    }
    return true;
}

// Puts the next event on the same scale as m_time: one at 0.5 s of a 2 s clip, with m_eventRound
// at 2, is due at 0.5 + 2 * 2 = 4.5 s.
double Animator::EventOccurrence(const AnimationClip& clip) const {
    if (m_eventIndex >= clip.events().size()) return kNever;
    return clip.events()[m_eventIndex].time + static_cast<double>(m_eventRound) * clip.length();
}

// Without looping, the index stays at the event count after the last event, which EventOccurrence
// turns into kNever.
void Animator::NextEvent(const AnimationClip& clip) {
    ++m_eventIndex;
    if (clip.loop() && m_eventIndex == clip.events().size()) {
        m_eventIndex = 0;
        ++m_eventRound;
    }
}

// Receivers are collected first because a call may add or remove components, which would upset a
// loop over components(). The Ref is tested before each call, since the plain interface pointer
// cannot tell whether its component still exists.
void Animator::Deliver(const AnimationEvent& event, const AnimationClip& clip) {
    std::vector<std::pair<Ref<Component>, IAnimationEventReceiver*>> receivers;
    for (const auto& component : gameObject().components()) {
        if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.get())) {
            receivers.emplace_back(component.get(), receiver);
        }
    }
    if (receivers.empty()) {
        Debug::LogWarning(Describe() + ": animation event '" + event.functionName + "' of clip '" +
                          clip.name() + "' has no receiver on the object");
        return;
    }
    // A receiver may switch off the ones after it; those miss the event.
    for (const auto& [component, receiver] : receivers) {
        if (!component || !component->isActiveAndEnabled()) continue;
        try {
            receiver->OnAnimationEvent(event.functionName, event.stringParameter);
        } catch (const std::exception& error) {
            Debug::LogError("Exception in animation event '" + event.functionName + "' of clip '" +
                            clip.name() + "' on GameObject '" + gameObject().Path() + "': " + error.what());
        } catch (...) {
            Debug::LogError("Exception in animation event '" + event.functionName + "' of clip '" +
                            clip.name() + "' on GameObject '" + gameObject().Path() + "'");
        }
    }
}

// Each pass fires one due event, goes on to the next state, or moves m_time to the nearest of
// event, clip end and frame end. `remaining` is the unused game time in seconds, before any speed
// is applied.
void Animator::Evaluate(double seconds) {
    if (m_state < 0) return;
    // Receivers may swap the controller: this copy keeps the playing clip alive meanwhile.
    const std::shared_ptr<const AnimatorController> controller = m_controller;
    std::uint64_t generation = m_generation;
    double remaining = std::max(0.0, seconds);
    try {
        for (int segment = 0;; ++segment) {
            if (segment == kMaxSegments) {
                Debug::LogWarning(Describe() +
                                  ": the speed is too high to follow; the rest of the frame is dropped");
                break;
            }
            const AnimatorState& state = controller->states()[static_cast<std::size_t>(m_state)];
            const AnimationClip& clip = *state.clip;
            const double length = clip.length();
            const double rate = static_cast<double>(m_speed) * state.speed;
            const double event = EventOccurrence(clip);

            // Every event at a moment playback has reached fires, even when a receiver of an
            // earlier one at that moment froze the animator.
            if (m_advanced && event <= m_time + kTolerance) {
                const std::size_t index = m_eventIndex;
                // The cursor moves on before any callback runs: a setter or receiver that throws
                // cannot make the event fire again, and the cursor of a state started by Play is
                // left at its beginning.
                NextEvent(clip);
                if (!Sample()) return;
                Deliver(clip.events()[index], clip);
                if (Interrupted(generation)) return;
                continue;
            }
            // Waiting for kNever lets events at the very end of the clip fire before the state is
            // left.
            if (!clip.loop() && m_time >= length && event == kNever) {
                if (state.next.empty() || rate <= 0) break;
                if (!Sample()) return;  // the ending state leaves its last pose behind
                Enter(controller->FindState(state.next));
                // Takes over the count Enter just raised; otherwise the next Interrupted check
                // would mistake this transition for a Play by a receiver and end the evaluation.
                generation = m_generation;
                continue;
            }
            // Tested after events and transitions, so both still happen at the moment where the
            // frame's time runs out.
            if (rate <= 0 || remaining <= 0) break;

            // Set before the move, so an event at 0 s is due on the next pass although m_time is
            // still 0.
            m_advanced = true;
            const double target = m_time + remaining * rate;
            const double end = clip.loop() ? kNever : length;
            if (event <= std::min(target, end) + kTolerance) {
                // With m_time 0.4, an event at 0.5, rate 2 and 0.2 s remaining, reaching the event
                // uses 0.05 s and leaves 0.15 s. The event itself fires on the next pass.
                remaining = std::max(0.0, remaining - (event - m_time) / rate);
                m_time = std::max(m_time, event);
            } else if (target + kTolerance < end) {
                m_time = target;
                break;
            } else {
                // At 0.9 s of a 1 s clip, with rate 2 and 0.1 s remaining, 0.05 s is left for the
                // next state. Setting m_time to exactly the length satisfies the end test above
                // even if the target fell short within the tolerance.
                remaining = std::max(0.0, remaining - (length - m_time) / rate);
                m_time = length;
            }
        }
        // Also runs when nothing moved, which is how a frozen animator holds its pose.
        Sample();
    } catch (const std::exception& error) {
        Debug::LogError("Exception in " + Describe() + " (animation): " + error.what());
    } catch (...) {
        Debug::LogError("Exception in " + Describe() + " (animation)");
    }
}

}  // namespace engine
