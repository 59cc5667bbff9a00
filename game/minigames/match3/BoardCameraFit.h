#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Keeps the board where the reference canvas leaves room for it: the camera shows as many world
/// units as the reference rectangle (1920 × 1080 canvas units, fitted whole into the window) holds
/// at `referencePixelsPerUnit`, so the board and the panels beside it scale together. The backdrop
/// is stretched to cover the whole view.
class BoardCameraFit : public engine::Component {
public:
    float referencePixelsPerUnit = 100;
    engine::Ref<engine::SpriteRenderer> backdrop;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
