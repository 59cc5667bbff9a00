#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float widthRatio = screen.x / referenceResolution.x;
    const float heightRatio = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps the result symmetric: a window twice as wide and half
    // as tall as the reference scales by 1 at match 0.5.
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(Mathf::Lerp(std::log2(widthRatio), std::log2(heightRatio), match));
}

void CanvasScaler::OnEnable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) rect->RefreshTree();
}

void CanvasScaler::OnDisable() {
    if (auto* rect = dynamic_cast<RectTransform*>(&transform())) rect->RefreshTree();
}

}  // namespace engine
