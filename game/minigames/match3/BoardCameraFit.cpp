#include "game/minigames/match3/BoardCameraFit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/InterfaceCanvas.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {

void BoardCameraFit::Fit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    const engine::DisplayState& display = engine::Engine::Current().display();
    if (!camera || display.width <= 0 || display.height <= 0) return;
    const float width = static_cast<float>(display.width), height = static_cast<float>(display.height);
    const float scale =
        std::min(width / GameManager::kReferenceWidth, height / GameManager::kReferenceHeight);
    const float size = height / (2 * scale * referencePixelsPerUnit);
    if (camera->orthographicSize() != size) camera->SetOrthographicSize(size);

    engine::SpriteRenderer* picture = backdrop.TryGet();
    if (!picture) return;
    const engine::Vector2 extent = picture->size();
    if (extent.x <= 0 || extent.y <= 0) return;
    const float viewHeight = 2 * size, viewWidth = viewHeight * width / height;
    const float cover = std::max(viewWidth / extent.x, viewHeight / extent.y);
    picture->transform().SetLocalScale({cover, cover, 1});
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
