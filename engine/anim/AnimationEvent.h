#pragma once

#include <string>

namespace engine {

/// A moment of a clip at which the animator calls its object's receivers
/// (IAnimationEventReceiver) with the function name and the string.
struct AnimationEvent {
    float time = 0;  ///< seconds into the clip, 0 … its length
    std::string functionName;
    std::string stringParameter;
};

}  // namespace engine
