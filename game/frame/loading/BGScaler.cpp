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

}  // namespace

void BGScaler::Scaler() {
    engine::GameObject* above = gameObject().parent();
    engine::Canvas* canvas = above ? above->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    engine::RectTransform& canvasRect = engine::RectOf(canvas->gameObject());
    canvasRect.Refresh();
    const engine::Vector2 canvasSize = canvasRect.rect().size();
    const double sx = canvasSize.x, sy = canvasSize.y;
    const double tx = textureOriginSize.x, ty = textureOriginSize.y;
    if (sx <= 0 || sy <= 0 || tx <= 0 || ty <= 0) return;

    int width = 0, height = 0;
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

}  // namespace Common
