#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Common {

/// The two-button dialog ("GameObject/Popup/Popup_Dialog"). The template binds both buttons
/// to Close; PopupManager.PopDialog adds the caller's actions after that.
class PopupDialogControler : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Button> OKButton;
    engine::Ref<engine::Button> CancelButton;
    /// The panel that shrinks when the dialog closes.
    engine::Ref<engine::RectTransform> MainPopup;

    /// Shrinks MainPopup to 0 over 0.25 s, then destroys this dialog. Pressing again while
    /// it shrinks does nothing.
    void Close();

    bool isClosing() const { return m_closing; }

private:
    bool m_closing = false;
};

}  // namespace Common
