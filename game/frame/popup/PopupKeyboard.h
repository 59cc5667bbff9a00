#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace Common {

/// Keyboard for a popup button: when the popup opens the button becomes the selected control,
/// so Enter or Space presses it, and Escape runs `onEscape`. A button that should only take
/// the selection when another one is hidden names that one in `unlessActive`. When the popup goes,
/// the control that had the keys before it gets them back.
class PopupKeyboard : public engine::Component, public engine::ICancelHandler {
public:
    std::function<void()> onEscape;
    engine::Ref<engine::GameObject> unlessActive;

    void OnCancel(engine::BaseEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// What had the keys before this popup took them.
    engine::Ref<engine::GameObject> m_previous;
};

}  // namespace Common
