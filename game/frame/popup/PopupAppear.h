#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace Common {

/// The opening of a popup panel: when created, the panel jumps to a smaller scale and an
/// offset from where the template placed it, and moves back there. Closing a popup stops it.
/// Needs a RectTransform on its object.
class PopupAppear : public engine::Component {
public:
    float fromScale = 1;
    engine::Vector2 fromOffset;
    float seconds = 0.2f;
    engine::Ease ease = engine::Ease::OutBack;

protected:
    void Awake() override;
};

}  // namespace Common
