#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace ScenesScripts::MiniGame::Jump {

/// The scrolling backgrounds, laid side by side: each moves left at the run's speed, and one
/// that has gone a whole width past the left edge wraps round behind the last.
class Maplogic : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> backgrounds;
    std::vector<float> imageWidths;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace ScenesScripts::MiniGame::Jump
