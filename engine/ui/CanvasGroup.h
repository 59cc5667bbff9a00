#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Settings for a whole subtree of the interface: its opacity is multiplied by `alpha`,
/// `interactable` off disables every control below, `blocksRaycasts` off lets the pointer
/// pass through every graphic below. Nested groups multiply and combine.
class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

    /// True unless an enabled group on the object or above it switches interaction off.
    static bool AllowsInteraction(const GameObject& object);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace engine
