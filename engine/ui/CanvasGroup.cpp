/*
 * Keeps a group's opacity within 0 to 1 and decides whether an object may interact by climbing its
 * ancestors.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UiParts.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        for (CanvasGroup* group : PartsOf(*o).groups) {
            // One refusal anywhere up the chain is final; nearer groups cannot override it.
            if (group->isActiveAndEnabled() && !group->interactable()) return false;
        }
    }
    return true;
}

}  // namespace engine
