#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

/// Sizes its own rectangle to what its layout components ask for (a text's preferred
/// size, a layout group's total), along each axis that is not Unconstrained.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return m_horizontalFit; }
    FitMode verticalFit() const { return m_verticalFit; }
    void SetHorizontalFit(FitMode fit) { m_horizontalFit = fit; }
    void SetVerticalFit(FitMode fit) { m_verticalFit = fit; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
