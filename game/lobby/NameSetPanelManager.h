#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace ScenesScripts::Lobby {

/// The naming panel ("GameObject/Scene/UIMain/NameSetCanvas") a new player fills in.
class NameSetPanelManager : public engine::Component {
public:
    static constexpr float kCloseSeconds = 0.3f;

    engine::Ref<engine::InputField> InputField_Name;
    engine::Ref<engine::RectTransform> Frame;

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

private:
    bool m_closing = false;
};

}  // namespace ScenesScripts::Lobby
