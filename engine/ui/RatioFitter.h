#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

/// Keeps its rectangle at `aspectRatio` (width / height): one side follows the other
/// (WidthControlsHeight, HeightControlsWidth), or the rectangle fits inside its parent
/// (FitInParent) or covers it (EnvelopeParent), centred on it. Applied with the layout
/// of every frame, and at once when a setting changes.
class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return m_mode; }
    void SetAspectMode(AspectMode mode);
    float aspectRatio() const { return m_aspectRatio; }
    /// Raises EngineError for a ratio that is not positive.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { Apply(); }

protected:
    void OnEnable() override { Apply(); }

private:
    void Apply();

    AspectMode m_mode = AspectMode::None;
    float m_aspectRatio = 1;
};

}  // namespace engine
