#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorState.h"

namespace engine {

/// The named states an animator can play. Built once, then shared read-only
/// (`std::shared_ptr<const AnimatorController>`) by every animator that uses it, so
/// every instance of a template plays the same states.
class AnimatorController {
public:
    /// Adds a state; the first one added is the default state, which an animator plays as
    /// soon as it gets the controller. Raises EngineError for an empty or repeated name, no
    /// clip, or a speed that is negative or not a number.
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                                 std::string next = {});
    /// Raises EngineError when no state has that name.
    AnimatorController& SetDefaultState(std::string_view name);

    /// Index of the state in states(), or -1.
    int FindState(std::string_view name) const;
    /// -1 when there are no states.
    int defaultState() const { return m_states.empty() ? -1 : m_default; }
    const std::vector<AnimatorState>& states() const { return m_states; }

    /// Raises EngineError naming the state whose `next` is unknown, or whose clip loops and
    /// so never reaches its next state. Animator::SetController calls it.
    void Validate() const;

private:
    std::vector<AnimatorState> m_states;
    int m_default = 0;
};

}  // namespace engine
