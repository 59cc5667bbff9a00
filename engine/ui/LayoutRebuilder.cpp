#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class T>
std::vector<T*> Live(const GameObject& object) {
    std::vector<T*> found;
    for (const auto& component : object.components()) {
        auto* typed = dynamic_cast<T*>(component.get());
        if (typed && component->isActiveAndEnabled()) found.push_back(typed);
    }
    return found;
}

template <class Calculate>
void CalculationPass(GameObject& object, Calculate calculate) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.childCount(); ++i) CalculationPass(object.GetChild(i), calculate);
    for (ILayoutElement* element : Live<ILayoutElement>(object)) calculate(*element);
}

template <class Control>
void ControlPass(GameObject& object, Control control) {
    if (!object.activeInHierarchy() || !dynamic_cast<RectTransform*>(&object.transform())) return;
    const std::vector<ILayoutController*> controllers = Live<ILayoutController>(object);
    // The element's own size first: its children are placed inside the size it ends with.
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller)) control(*controller);
    }
    for (ILayoutController* controller : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(controller)) control(*controller);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) ControlPass(object.GetChild(i), control);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    GameObject& object = root.gameObject();
    CalculationPass(object, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    ControlPass(object, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculationPass(object, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    ControlPass(object, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

}  // namespace engine
