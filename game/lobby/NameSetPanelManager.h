#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ScenesScripts::Lobby {

/// The naming panel ("GameObject/Scene/UIMain/NameSetCanvas") a new player fills in, and that
/// the lobby opens again, filled in, when the player wants another nickname.
class NameSetPanelManager : public engine::Component {
public:
    static constexpr float kCloseSeconds = 0.3f;

    engine::Ref<engine::InputField> InputField_Name;
    engine::Ref<engine::RectTransform> Frame;
    engine::Ref<engine::Text> Text_Title;
    engine::Ref<engine::Text> Text_Hint;
    /// Characters typed out of the most a nickname holds, as "3/12".
    engine::Ref<engine::Text> Text_Count;
    /// The cross; hidden for the first naming, which cannot be put off.
    engine::Ref<engine::GameObject> Button_Close;
    /// The title band, and its picture without the right star that the cross would cover.
    engine::Ref<engine::Image> TitleBar;
    std::shared_ptr<const engine::PictureData> TitleBarClosable;

    /// Makes this panel the one for changing the nickname: the field holds `currentName`, and
    /// the cross or Escape closes the panel leaving the nickname as it was.
    void OfferRename(const std::string& currentName);
    /// Shrinks the frame away and removes the panel; the record is not touched.
    void Button_Click_Close();

    /// Confirms the nickname: one of blanks only, or one longer than GameManager::kMostNameLength
    /// characters, is refused with a notice; otherwise the frame shrinks away, then the save record
    /// takes the name exactly as typed, is saved (GameDataManager::SaveNow) and the panel goes. A
    /// second press while it shrinks does
    /// nothing.
    void Button_Click_Set();
    /// The notice for a name that is too long.
    static std::string LongNameNotice();

    /// The text without white space at either end.
    static std::string_view Trim(std::string_view text);

protected:
    void LateUpdate() override;

private:
    void ShrinkAway(std::function<void()> then);

    bool m_closing = false;
};

}  // namespace ScenesScripts::Lobby
