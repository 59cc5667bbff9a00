/*
 * Answers size queries by scanning an element's layout components and merging their numbers into
 * one. The public functions choose the width getter for axis 0 and the height getter for any other
 * value, then share one scan that stores nothing between calls.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

template <class Read>
float LayoutProperty(const RectTransform& rect, Read read, float fallback) {
    float best = fallback;
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& entry : rect.parts().layoutElements) {
        if (!entry.component->isActiveAndEnabled()) continue;
        const ILayoutElement* element = entry.role;
        const float value = read(*element);
        // A negative value is dropped before its priority counts, so a priority 5 component
        // returning -1 does not hide a priority 1 component returning 30.
        if (value < 0) continue;
        const int priority = element->layoutPriority();
        // Priority beats size: reading (priority 1, 50), (2, 20), (2, 30) in turn moves best from
        // 50 to 20 to 30.
        if (priority > bestPriority) {
            best = value;
            bestPriority = priority;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                                : LayoutProperty(
                                      rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // The two values come from separate scans and may belong to different components, so a minimum
    // of 80 with a preferred 50 gives 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    if (axis == 0)
        return LayoutProperty(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    return LayoutProperty(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

}  // namespace engine
