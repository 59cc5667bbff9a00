#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// On an effect: its animation calls OnAnimationEvent at marked moments ("finish" at the end), and
/// the string goes on to `aniEventCb`.
class AnimationEvent : public engine::Component, public engine::IAnimationEventReceiver {
public:
    std::function<void(const std::string&)> aniEventCb;

    void OnAnimationEvent(const std::string& str);

    /// The animator's event: the function "OnAnimationEvent" with its string.
    void OnAnimationEvent(std::string_view functionName, std::string_view stringParameter) override;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
