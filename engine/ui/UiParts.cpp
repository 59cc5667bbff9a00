#include "engine/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiParts::Sort(const GameObject& object) {
    *this = UiParts{};
    for (const auto& owned : object.components()) {
        Component* component = owned.get();
        sortedFrom.push_back(component->lifetime());
        if (auto* graphic = dynamic_cast<Graphic*>(component)) graphics.push_back(graphic);
        if (auto* element = dynamic_cast<ILayoutElement*>(component))
            layoutElements.push_back({component, element});
        if (auto* controller = dynamic_cast<ILayoutController*>(component)) {
            if (dynamic_cast<ILayoutSelfController*>(component)) {
                selfControllers.push_back({component, controller});
            } else {
                controllers.push_back({component, controller});
            }
        }
        if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component))
            filters.push_back({component, filter});
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component))
            ignorers.push_back({component, ignorer});
        if (auto* group = dynamic_cast<CanvasGroup*>(component)) groups.push_back(group);
        if (auto* found = dynamic_cast<Canvas*>(component); found && !canvas) canvas = found;
        if (auto* found = dynamic_cast<CanvasScaler*>(component); found && !scaler) scaler = found;
        if (auto* found = dynamic_cast<Mask*>(component); found && !mask) mask = found;
        if (auto* found = dynamic_cast<RectMask2D*>(component); found && !rectMask) rectMask = found;
    }
}

bool UiParts::Matches(const GameObject& object) const {
    // Components are only ever appended (AddComponent) or removed (Destroy), so a list of
    // the same length ending in the same component is the same list: a removal shortens
    // it and an addition puts a new component last. The held lifetimes keep a new
    // component from sharing an old one's identity.
    const auto& components = object.components();
    return components.size() == sortedFrom.size() &&
           (components.empty() || components.back()->lifetime() == sortedFrom.back());
}

const UiParts& PartsOf(const GameObject& object) {
    if (const RectTransform* rect = AsRect(object.transform())) return rect->parts();
    static const UiParts kNone;
    return kNone;
}

}  // namespace engine
