#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

/// A named state of an animator controller: the clip it plays and how.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    /// Multiplies the animator's speed while this state plays.
    float speed = 1;
    /// The state entered when a non-looping clip ends; empty holds the clip's last pose.
    std::string next;
};

}  // namespace engine
