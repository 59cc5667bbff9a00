#pragma once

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

protected:
    void Start() override;
};

}  // namespace ScenesScripts::GalPlot
