#pragma once

#include <string_view>

namespace engine {

/// Implemented by components that take the animation events of an Animator on their
/// own object. Every enabled receiver on the object gets every event; each one picks
/// the function names it knows and ignores the rest.
class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(std::string_view functionName, std::string_view stringParameter) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

}  // namespace engine
