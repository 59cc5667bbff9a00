#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace GameManager {

/// The keyboard of an account panel, on its card ("MainPopup"). The card takes the selection when the
/// panel opens and whenever a press lands on it outside a control, so Escape (onEscape) works from
/// anywhere on the panel; Tab and Shift+Tab move the selection through `tabOrder` while the card or
/// one of those controls has it. When the panel goes, the selection returns to what had it before.
class AccountPanelKeys : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::ISelectHandler,
                         public engine::ICancelHandler {
public:
    std::function<void()> onEscape;
    std::vector<engine::Ref<engine::GameObject>> tabOrder;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnCancel(engine::BaseEventData& eventData) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> m_previous;
};

/// Escape on a control of an account panel (a button or an input field) runs `onEscape`, as it does on
/// the panel's card. An input field that is being edited takes the first Escape itself (ending the edit).
class AccountControlEscape : public engine::Component, public engine::ICancelHandler {
public:
    std::function<void()> onEscape;

    void OnCancel(engine::BaseEventData& eventData) override;
};

}  // namespace GameManager
