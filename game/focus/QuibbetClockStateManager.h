#pragma once

#include <string_view>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace ScenesScripts::FocusClock {

/// On her figure beside its animator: the animations' "SetZeroSpeed" events freeze her pose
/// through the clock on "EventSystem".
class QuibbetClockStateManager : public engine::Component, public engine::IAnimationEventReceiver {
public:
    void SetZeroSpeed();

    void OnAnimationEvent(std::string_view functionName, std::string_view stringParameter) override;
};

}  // namespace ScenesScripts::FocusClock
