/*
 * Fits a background over its canvas: LateUpdate compares the canvas and picture sizes with those
 * of the last sizing and calls Scaler only on a difference. CoverWith stores a new picture size
 * and sizes at once.
 */
#include "game/frame/loading/BGScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Common {
namespace {

// Canvas sizes come out of float divisions: 1920 may arrive as 1920.0001, which must not
// round up to 1921.
int CeilToWhole(double value) { return static_cast<int>(std::ceil(value - 1e-3)); }

// The search starts at the parent, so a canvas on the object itself is passed over.
engine::RectTransform* CanvasAbove(engine::GameObject& object) {
    engine::GameObject* above = object.parent();
    engine::Canvas* canvas = above ? above->GetComponentInParent<engine::Canvas>() : nullptr;
    return canvas ? &engine::RectOf(canvas->gameObject()) : nullptr;
}

}  // namespace

void BGScaler::LateUpdate() {
    engine::RectTransform* canvasRect = CanvasAbove(gameObject());
    if (!canvasRect) return;
    canvasRect->Refresh();
    if (canvasRect->rect().size() != m_scaledCanvas || textureOriginSize != m_scaledPicture) Scaler();
}

void BGScaler::Scaler() {
    engine::RectTransform* canvasRect = CanvasAbove(gameObject());
    if (!canvasRect) return;
    canvasRect->Refresh();
    const engine::Vector2 canvasSize = canvasRect->rect().size();
    // Both sizes are recorded before the check for empty ones, so LateUpdate does not retry an
    // empty size until one of them changes.
    m_scaledCanvas = canvasSize;
    m_scaledPicture = textureOriginSize;
    const double sx = canvasSize.x, sy = canvasSize.y;
    const double tx = textureOriginSize.x, ty = textureOriginSize.y;
    if (sx <= 0 || sy <= 0 || tx <= 0 || ty <= 0) return;

    int width = 0, height = 0;
    // A 2048 × 1024 picture on a 1920 × 1080 canvas has ratio 2 against 1.78: height 1080, width
    // 2160, so 240 overflow sideways. On a 2400 × 1080 canvas (2.22) the width is 2400 and the
    // height 1200.
    if (tx / ty > sx / sy) {
        height = CeilToWhole(sy);
        width = CeilToWhole(tx * height / ty);
    } else {
        width = CeilToWhole(sx);
        height = CeilToWhole(ty * width / tx);
    }
    engine::RectTransform& own = engine::RectOf(gameObject());
    own.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, static_cast<float>(width));
    own.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, static_cast<float>(height));
}

void CoverWith(engine::GameObject& object, const engine::PictureData& picture) {
    auto* scaler = object.GetComponent<BGScaler>();
    if (!scaler || picture.width <= 0 || picture.height <= 0) return;
    scaler->textureOriginSize = {static_cast<float>(picture.width), static_cast<float>(picture.height)};
    scaler->Scaler();
}

}  // namespace Common
