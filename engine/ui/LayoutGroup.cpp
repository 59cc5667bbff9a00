/*
 * Measures a group's children, then places them in a row or a column. The horizontal calculation
 * gathers the children that take part; each axis's calculation then stores min, preferred and
 * flexible totals in the base class. Placement reads that list and those totals, so the
 * calculation for an axis must run before its placement. Both steps get child sizes from
 * GetChildSizes, so size control and force expand affect them alike.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

// One enabled ignorer that says yes is enough; a disabled one has no say, so disabling it puts the
// object back into layout.
bool IgnoresLayout(const GameObject& object) {
    for (const auto& entry : PartsOf(object).ignorers) {
        if (entry.component->isActiveAndEnabled() && entry.role->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace

RectTransform& LayoutGroup::rectTransform() const { return RectOf(gameObject()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The vertical calculation and both placement passes reuse this list, so a child added or
    // deactivated later goes unnoticed until this runs again.
    m_rectChildren.clear();
    GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i);
        if (!child.activeSelf() || IgnoresLayout(child)) continue;
        if (RectTransform* rect = AsRect(child.transform())) m_rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_childAlignment) : VerticalFraction(m_childAlignment);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    const float availableSpace = AxisOf(rectTransform().rect().size(), axis);
    // Negative when the content is larger than the room; a non-zero alignment fraction then moves
    // the start back past the padding. With size 100, padding 10 on each side, content 40 and
    // fraction 0.5, the surplus is 40 and the offset 10 + 20 = 30.
    const float surplusSpace = availableSpace - requiredSpace;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplusSpace * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    SetChildAlongAxis(child, axis, position, AxisOf(child.sizeDelta(), axis));
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    // Without size control the child's sizeDelta is both min and preferred, so its cell never
    // shrinks below it and grows only through force expand.
    if (!m_controlSize[axis]) {
        min = AxisOf(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (m_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when `axis` runs across the stack: a column gives true for axis 0 and false for axis 1,
    // a row the reverse. Across, the largest child decides; along, the sizes add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing too many: three children of 20 with spacing 5 reach 75, corrected
    // to 70. An empty group added none, so it keeps just its padding.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = AxisOf(rectTransform().rect().size(), axis);
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // The inner max keeps the upper bound from falling below min, as std::clamp requires.
            // With size 100 and inner size 80, a child of min 20 and preferred 50 gets 50, or 80
            // if flexible; one of min 90 gets 90 and overflows.
            const float requiredSpace =
                std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace);
            if (m_controlSize[axis]) {
                SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
            } else {
                const float offsetInCell =
                    (requiredSpace - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }

    float position = axis == 0 ? padding().left : padding().top;
    float itemFlexibleMultiplier = 0;
    const float surplusSpace = size - GetTotalPreferredSize(axis);
    if (surplusSpace > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // No child can stretch, so the whole block is aligned instead. Padding comes off the
            // total because GetStartOffset adds it again.
            position = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else {
            // Size 200, preferred total 140 and flexible total 3 give 20 units per unit of
            // flexible size.
            itemFlexibleMultiplier = surplusSpace / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. With totals 60 and 100 and size 80 the factor is 0.5, so
    // a child of min 20 and preferred 40 gets 30; below the min total it stays 0 and the children
    // overflow.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (m_controlSize[axis]) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, which can differ without size
        // control.
        position += childSize + m_spacing;
    }
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

}  // namespace engine
