#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rectangle's edges.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

/// Base of components that place their children. It reports the space its children need
/// (as an ILayoutElement) and sets their rectangles (as an ILayoutController). Children
/// that are inactive or ignore layout are left alone.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(RectOffset padding) { m_padding = padding; }
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

protected:
    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    /// The offset from the start edge that aligns content of the given size (padding excluded).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    /// Anchors the child to the left (axis 0) or top (axis 1) edge at `position`, sized `size`.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    float m_totalMin[2] = {0, 0}, m_totalPreferred[2] = {0, 0}, m_totalFlexible[2] = {0, 0};
};

/// Places the children in a row or a column with spacing between them. With child size
/// control a child gets its layout size (min, preferred, and a share of the spare room
/// by its flexible size); with force expand every child counts as flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool childForceExpandWidth() const { return m_forceExpand[0]; }
    bool childForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandWidth(bool expand) { m_forceExpand[0] = expand; }
    void SetChildForceExpandHeight(bool expand) { m_forceExpand[1] = expand; }
    bool childControlWidth() const { return m_controlSize[0]; }
    bool childControlHeight() const { return m_controlSize[1]; }
    void SetChildControlWidth(bool control) { m_controlSize[0] = control; }
    void SetChildControlHeight(bool control) { m_controlSize[1] = control; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;

    float m_spacing = 0;
    bool m_forceExpand[2] = {true, true};
    bool m_controlSize[2] = {true, true};
};

/// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

/// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace engine
