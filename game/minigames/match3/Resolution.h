#pragma once

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

/// Shrinks its object on screens narrower than 9 : 16, so the board keeps its whole width.
class Resolution : public engine::Component {
public:
    float BASE_WIDTH = 720;
    float BASE_HEIGHT = 1280;
    engine::Transform* m_tranform = nullptr;
    float baseRatio = 0;
    float percentScale = 0;

protected:
    void Awake() override;
};

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
