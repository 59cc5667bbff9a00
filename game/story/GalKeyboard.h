#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace ScenesScripts::GalPlot {

/// Keys of the plot scene: Space and Enter press the tap surface when a tap would reach it (nothing
/// covers it: no title card, fade, history view or pop-up). Escape is the history view's and the
/// pop-ups' own (their PopupLayer).
class GalKeyboard : public engine::Component {
public:
    engine::Ref<engine::Button> TouchBack;

protected:
    void Update() override;

private:
    bool TouchBackReachable() const;
};

}  // namespace ScenesScripts::GalPlot
