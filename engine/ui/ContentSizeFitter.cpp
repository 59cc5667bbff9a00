/*
 * Resizes the object's own rectangle along one axis to the minimum or preferred size that
 * LayoutUtility reports.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Fit(int axis) {
    // Axis 0 is horizontal and any other value vertical; each has its own mode, so one can fit
    // while the other is untouched.
    const FitMode fit = axis == 0 ? m_horizontalFit : m_verticalFit;
    if (fit == FitMode::Unconstrained) return;
    RectTransform& rect = RectOf(gameObject());
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                               : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
