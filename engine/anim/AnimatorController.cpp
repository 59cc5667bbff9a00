/*
 * Builds the list of states and checks it in two stages: AddState refuses a bad state on entry,
 * and Validate checks the `next` links once the states are there. The default state and Animator
 * refer to a state by its index in the list, which stays valid because states are only appended.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/core/Errors.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed, std::string next) {
    if (name.empty()) throw EngineError("An animator state needs a name");
    if (FindState(name) >= 0) throw EngineError("The animator already has a state named '" + name + "'");
    if (!clip) throw EngineError("Animator state '" + name + "' has no clip");
    if (!std::isfinite(speed) || speed < 0) {
        throw EngineError("Animator state '" + name + "' has speed " + std::to_string(speed) +
                          "; a state's speed is 0 or more");
    }
    // `next` is stored unchecked, so a state may name one that is added later; Validate catches
    // names that are still unknown.
    m_states.push_back(AnimatorState{std::move(name), std::move(clip), speed, std::move(next)});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0)
        throw EngineError("The animator has no state named '" + std::string(name) + "' to start in");
    m_default = index;
    return *this;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (m_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A state may name itself as `next`: the name is found, and the animator starts it over each time
// its clip ends.
void AnimatorController::Validate() const {
    for (const AnimatorState& state : m_states) {
        if (state.next.empty()) continue;
        if (FindState(state.next) < 0) {
            throw EngineError("Animator state '" + state.name + "' goes on to '" + state.next +
                              "', which is not a state of the animator");
        }
        if (state.clip->loop()) {
            throw EngineError("Animator state '" + state.name + "' plays the looping clip '" +
                              state.clip->name() + "', so it never ends and never reaches '" + state.next +
                              "'");
        }
    }
}

}  // namespace engine
