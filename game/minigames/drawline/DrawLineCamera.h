#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace ScenesScripts::MiniGame::DrawLine {

/// Keeps the camera showing exactly the canvas, at the canvas's units per metre, so the world
/// (the renderer line) and the canvas's physics space are one space at every window shape.
class DrawLineCamera : public engine::Component {
public:
    engine::Ref<engine::RectTransform> canvas;
    float unitsPerMeter = 108;

protected:
    void Start() override { Match(); }
    void LateUpdate() override { Match(); }

private:
    void Match();
};

}  // namespace ScenesScripts::MiniGame::DrawLine
