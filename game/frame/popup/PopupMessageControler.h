#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Common {

/// The message popup ("GameObject/Popup/Popup_Message"): a title, a text, an OK button
/// and the action the OK stands for. The template wires the fields and binds its controls
/// to Close / Close_Parent; PopupManager.PopMessage fills an instance.
class PopupMessageControler : public engine::Component {
public:
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Button> OKButton;
    /// The panel that shrinks when the popup closes.
    engine::Ref<engine::RectTransform> MainPopup;
    /// Runs once, when the popup is closed with Close.
    std::function<void()> Call;

    /// Runs Call (once, if set), then shrinks MainPopup to 0 over 0.25 s and destroys this
    /// popup. The popup closes even when Call throws; the error then reaches the caller.
    /// Pressing again while it shrinks does nothing.
    void Close();
    /// The same shrink without Call; then destroys the parent of this object (this object
    /// itself when it is a root).
    void Close_Parent();
    /// "Section_Key_Value": stores Value under Section / Key in the player's settings store.
    /// Pieces after the third are ignored. Raises engine::EngineError for fewer than three
    /// pieces or when the settings store is not open.
    void SetValue(std::string_view section_key_value);

    bool isClosing() const { return m_closing; }

private:
    bool m_closing = false;
};

}  // namespace Common
