#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Sets the scale factor of the root canvas on its object. With ScaleWithScreenSize the
/// canvas is laid out at the reference resolution and scaled to the window, blending the
/// width ratio and the height ratio logarithmically by `matchWidthOrHeight` (0 width,
/// 1 height); with ConstantPixelSize one canvas unit is `scaleFactor` window pixels.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;  ///< for ConstantPixelSize

    /// The canvas scale for a window of the given size in pixels.
    float ScaleFor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
