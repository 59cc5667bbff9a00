#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What an animator plays at the moment of asking.
struct AnimatorStateInfo {
    std::string name;  ///< empty when nothing plays
    /// Playback time in clip lengths. A non-looping state runs 0 … 1 and stays at 1 once it
    /// ended; a looping one keeps counting (2.25: a quarter into the third round).
    double normalizedTime = 0;
    float length = 0;  ///< seconds of the state's clip
    bool loop = false;
    float speed = 1;  ///< the state's own multiplier

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
