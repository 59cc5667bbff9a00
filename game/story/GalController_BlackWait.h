#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace ScenesScripts::GalPlot {

/// The black fade of a "Black" node (template "GameObject/Scene/Gal/WaitCanvas"): to black in 0.5 s,
/// back in 0.5 s, then the player's next step.
class GalController_BlackWait : public engine::Component {
public:
    static constexpr float kHalfSeconds = 0.5f;

    engine::Ref<engine::Image> image;
    /// Runs once when the screen is fully black, before it fades back: what changes then is never seen
    /// as a cut.
    std::function<void()> onDark;

protected:
    void Start() override;
};

}  // namespace ScenesScripts::GalPlot
