/*
 * Fits an object to narrow screens once, in Awake, by multiplying its x and y scale with the ratio
 * of real to needed width.
 */
#include "game/minigames/match3/Resolution.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

void Resolution::Awake() {
    m_tranform = &transform();
    const engine::DisplayState& display = engine::Engine::Current().display();
    // At height 1920 the needed width is 720 / 1280 * 1920 = 1080; a width of 900 gives a factor
    // of about 0.83.
    baseRatio = BASE_WIDTH / BASE_HEIGHT * static_cast<float>(display.height);
    percentScale = static_cast<float>(display.width) / baseRatio;
    if (percentScale < 1) {
        const engine::Vector3 scale = m_tranform->localScale();
        m_tranform->SetLocalScale({scale.x * percentScale, scale.y * percentScale, 1});
    }
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
