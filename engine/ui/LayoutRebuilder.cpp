/*
 * Lays out a subtree at once in four walks: calculate widths, set widths, calculate heights, set
 * heights. Calculation goes bottom-up, so a parent totals children that are already measured;
 * placement goes top-down, so a child group divides up a size its parent has already set.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

template <class Calculate>
void CalculationPass(GameObject& object, Calculate calculate) {
    if (!object.activeSelf()) return;
    for (std::size_t i = 0; i < object.childCount(); ++i) CalculationPass(object.GetChild(i), calculate);
    for (const auto& entry : PartsOf(object).layoutElements) {
        if (entry.component->isActiveAndEnabled()) calculate(*entry.role);
    }
}

template <class Control>
void ControlPass(GameObject& object, Control control) {
    // Unlike the calculation walk, this one stops at an object without a RectTransform, so nothing
    // below it is placed.
    if (!object.activeSelf() || !AsRect(object.transform())) return;
    const UiParts& parts = PartsOf(object);
    // The element's own size first: its children are placed inside the size it ends with.
    for (const auto& entry : parts.selfControllers) {
        if (entry.component->isActiveAndEnabled()) control(*entry.role);
    }
    for (const auto& entry : parts.controllers) {
        if (entry.component->isActiveAndEnabled()) control(*entry.role);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) ControlPass(object.GetChild(i), control);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& object = root.gameObject();
    // The walks test only each object's own active flag, so an inactive ancestor of the root has
    // to be caught here.
    if (!object.activeInHierarchy()) return;
    CalculationPass(object, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    ControlPass(object, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculationPass(object, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    ControlPass(object, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
