/*
 * Fits the camera's view height to the canvas, on Start and again after each frame's updates.
 */
#include "game/minigames/drawline/DrawLineCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace ScenesScripts::MiniGame::DrawLine {

void DrawLineCamera::Match() {
    auto* camera = GetComponent<engine::Camera>();
    const engine::RectTransform* rect = canvas.TryGet();
    if (!camera || !rect) return;
    const float height = rect->rect().height;
    // Half the height: 1080 units at 108 per metre give 5. A height of zero keeps the last size.
    if (height > 0) camera->SetOrthographicSize(height * 0.5f / unitsPerMeter);
}

}  // namespace ScenesScripts::MiniGame::DrawLine
