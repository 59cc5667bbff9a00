#pragma once

#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class RectTransform;
}  // namespace engine

namespace GameManager {

/// The registration panel ("GameObject/Popup/Popup_Register"): registers an account at the account
/// service and signs the player in with it. Every close (but the hand-over back to the sign-in panel)
/// makes a new bootstrap object, which reloads the save record.
class Popup_Register : public engine::Component {
public:
    engine::Ref<engine::InputField> InputField_User;
    engine::Ref<engine::InputField> InputField_Password;
    engine::Ref<engine::InputField> InputField_Password_Repeat;
    engine::Ref<engine::RectTransform> MainPopup;

    /// An e-mail address or a mainland-China mobile number.
    static bool IsEmailOrPhone(std::string_view s);

    /// Checks the account, the password's length, the repetition and the password's rules, then asks
    /// the account service. "status" "success" signs the player in ("UserInfo": UID, Token, IsLogin
    /// "True", LoginType "account"), closes the panel and saves the record; anything else is a failed
    /// registration, told and written to the file log. A press while a request is pending does nothing.
    void Button_Click_Register();
    void Button_Click_Close();
    /// Hands the panel back to the sign-in panel (this one goes without a new bootstrap).
    void Button_Click_Login();

private:
    engine::Task<void> Register(std::string account, std::string passwordHash);

    bool m_closing = false;
    bool m_requesting = false;
};

}  // namespace GameManager
