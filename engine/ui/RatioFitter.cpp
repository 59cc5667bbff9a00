/*
 * Holds a rectangle to a width-to-height ratio by writing its size delta, and in the two parent
 * modes its anchors and position too. Every trigger, whether a setter, enabling or the vertical
 * layout pass, ends in the same Apply.
 */
#include "engine/ui/RatioFitter.h"

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    m_mode = mode;
    Apply();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The negated comparison also rejects NaN. Throwing before the assignment keeps the previous
    // ratio.
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        throw EngineError("Aspect ratio must be a positive number, got " + std::to_string(ratio) + " on '" +
                          gameObject().Path() + "'");
    }
    m_aspectRatio = ratio;
    Apply();
}

void AspectRatioFitter::Apply() {
    // A setting changed while inactive is only stored; OnEnable applies it later.
    if (!isActiveAndEnabled()) return;
    RectTransform* rect = AsRect(transform());
    if (!rect) return;
    switch (m_mode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                            rect->rect().width / m_aspectRatio);
            return;
        case AspectMode::HeightControlsWidth:
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                            rect->rect().height * m_aspectRatio);
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            // Stretched over the parent and centred; only the size delta of one axis differs.
            const Vector2 parent = rect->parentSize();
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetAnchoredPosition({0, 0});
            Vector2 sizeDelta;
            const bool parentWider = parent.y * m_aspectRatio < parent.x;
            // In a 200 x 100 parent with ratio 1, parentWider is true. FitInParent then sets
            // sizeDelta.x to 100 - 200 = -100, giving 100 x 100; EnvelopeParent sets sizeDelta.y
            // to 200 - 100 = 100, giving 200 x 200.
            if (parentWider ^ (m_mode == AspectMode::FitInParent)) {
                sizeDelta.y = parent.x / m_aspectRatio - parent.y;
            } else {
                sizeDelta.x = parent.y * m_aspectRatio - parent.x;
            }
            rect->SetSizeDelta(sizeDelta);
            return;
        }
    }
}

}  // namespace engine
