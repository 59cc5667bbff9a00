/*
 * Sets the camera's size and height, the character picture's place and the backdrop's scale from
 * the window size. Fit first turns the window into canvas units and asks TallZoom whether the tall
 * layout pays; a result of 0 selects the wide one. The same zoom and lift then drive the camera
 * and the backdrop, so these stay in step. It runs again in LateUpdate, so a resized window is
 * followed.
 */
#include "game/minigames/match3/BoardCameraFit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InterfaceCanvas.h"

namespace ScenesScripts::MiniGame::XiaoXiaoLe {
namespace {

// Her picture's place beside the board, as the scene builds it, and under it.
constexpr engine::Vector2 kBesideAnchor{0, 0.5f}, kBesidePosition{40, -20};
constexpr engine::Vector2 kUnderAnchor{0, 0}, kUnderPosition{40, 40};
// Below this gain the tall layout is not worth moving her picture for.
constexpr float kLeastZoom = 1.1f;

}  // namespace

float BoardCameraFit::TallZoom(float canvasWidth, float canvasHeight, float& lift) const {
    lift = 0;
    const engine::RectTransform* picture = character.TryGet();
    if (!picture) return 0;
    // The picture's top edge plus a margin; this relies on PlaceCharacter putting the pivot at the
    // picture's bottom.
    const float bottom = kUnderPosition.y + picture->sizeDelta().y + kCharacterMargin;
    const float band = canvasHeight - kTopReserve - bottom;
    // The tighter direction wins. On a 1920 × 3413 canvas with a picture 600 high, bottom is 670
    // and band 2433, so height allows 2.90, width 1800 / 670 = 2.69, and the zoom is 2.69.
    const float zoom = std::min(band / kBoardHeight, (canvasWidth - 2 * kSideMargin) / kBoardWidth);
    if (zoom < kLeastZoom) return 0;
    // The band's middle measured from the canvas's middle: 670 + 1216.5 − 1706.5 = 180 in that
    // example.
    lift = bottom + band / 2 - canvasHeight / 2;
    return zoom;
}

void BoardCameraFit::PlaceCharacter(bool underTheBoard) {
    engine::RectTransform* picture = character.TryGet();
    if (!picture) return;
    const engine::Vector2 anchor = underTheBoard ? kUnderAnchor : kBesideAnchor;
    const engine::Vector2 position = underTheBoard ? kUnderPosition : kBesidePosition;
    if (picture->anchorMin() == anchor && picture->anchoredPosition() == position) return;
    picture->SetAnchors(anchor, anchor);
    picture->SetPivot(anchor);
    picture->SetAnchoredPosition(position);
}

void BoardCameraFit::Fit() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    const engine::DisplayState& display = engine::Engine::Current().display();
    // A zero width or height would lead to divisions by zero below.
    if (!camera || display.width <= 0 || display.height <= 0) return;
    const float width = static_cast<float>(display.width), height = static_cast<float>(display.height);
    const float scale =
        std::min(width / GameManager::kReferenceWidth, height / GameManager::kReferenceHeight);
    float lift = 0;
    const float tall = TallZoom(width / scale, height / scale, lift);
    PlaceCharacter(tall > 0);
    const float zoom = tall > 0 ? tall : 1;
    // Half the view's height in world units: a 1920 × 1080 window at 100 pixels per unit and zoom
    // 1 gives 1080 / 200 = 5.4.
    const float size = height / (2 * scale * referencePixelsPerUnit * zoom);
    if (camera->orthographicSize() != size) camera->SetOrthographicSize(size);
    // The camera goes down for the board to rise.
    const float cameraY = -lift / (referencePixelsPerUnit * zoom);
    engine::Vector3 at = transform().localPosition();
    if (at.y != cameraY) {
        at.y = cameraY;
        transform().SetLocalPosition(at);
    }

    engine::SpriteRenderer* picture = backdrop.TryGet();
    if (!picture) return;
    const engine::Vector2 extent = picture->size();
    if (extent.x <= 0 || extent.y <= 0) return;
    const float viewHeight = 2 * size, viewWidth = viewHeight * width / height;
    // The larger ratio leaves no gap: a 19.2 × 10.8 view over a 16 × 12 picture gives 1.2 and 0.9,
    // so 1.2 is used and the height overhangs.
    const float cover = std::max(viewWidth / extent.x, viewHeight / extent.y);
    picture->transform().SetLocalScale({cover, cover, 1});
    engine::Vector3 behind = picture->transform().localPosition();
    behind.y = cameraY;
    picture->transform().SetLocalPosition(behind);
}

}  // namespace ScenesScripts::MiniGame::XiaoXiaoLe
