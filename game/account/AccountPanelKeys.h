#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace GameManager {

/// The keyboard of an account panel, on its card ("MainPopup"). The card takes the selection when the
/// panel opens and whenever a press lands on it outside a control; Tab and Shift+Tab then move the
/// selection through `tabOrder` while the card or one of those controls has it. When the panel goes,
/// the selection returns to what had it before. (Escape is the panel's popup layer's.)
class AccountPanelKeys : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::ISelectHandler {
public:
    std::vector<engine::Ref<engine::GameObject>> tabOrder;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> m_previous;
};

}  // namespace GameManager
