#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Common {

/// Keyboard for a popup button: when the popup opens the button becomes the selected control,
/// so Enter or Space presses it (Escape is the popup's PopupLayer's). A button that should only
/// take the selection when another one is hidden names that one in `unlessActive`. When the
/// popup goes, the control that had the keys before it gets them back.
class PopupKeyboard : public engine::Component {
public:
    engine::Ref<engine::GameObject> unlessActive;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// What had the keys before this popup took them.
    engine::Ref<engine::GameObject> m_previous;
};

}  // namespace Common
