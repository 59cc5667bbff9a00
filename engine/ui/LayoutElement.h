/*
 * Stores layout sizes, an ignore flag and a priority, and hands them back unchanged through
 * ILayoutElement and ILayoutIgnorer. The setters only store: they start no layout, so a new value
 * counts the next time layout reads it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

/// Overrides the sizes other components of its object report to layout (priority 1).
/// Negative values keep the others' opinion.
class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { m_ignoreLayout = ignore; }

    float minWidth() const override { return m_minWidth; }
    float preferredWidth() const override { return m_preferredWidth; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    int layoutPriority() const override { return m_layoutPriority; }

    void SetMinWidth(float value) { m_minWidth = value; }
    void SetPreferredWidth(float value) { m_preferredWidth = value; }
    void SetFlexibleWidth(float value) { m_flexibleWidth = value; }
    void SetMinHeight(float value) { m_minHeight = value; }
    void SetPreferredHeight(float value) { m_preferredHeight = value; }
    void SetFlexibleHeight(float value) { m_flexibleHeight = value; }
    void SetLayoutPriority(int priority) { m_layoutPriority = priority; }

private:
    bool m_ignoreLayout = false;
    // A new component overrides nothing until a setter runs. Zero is an opinion: SetMinWidth(0)
    // reports a minimum of 0 instead of leaving the choice to others.
    float m_minWidth = -1, m_preferredWidth = -1, m_flexibleWidth = -1;
    float m_minHeight = -1, m_preferredHeight = -1, m_flexibleHeight = -1;
    // One above the ILayoutElement default, which LayoutGroup keeps, so a size given here beats a
    // group's on the same object.
    int m_layoutPriority = 1;
};

}  // namespace engine
