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

/// The sign-in panel ("GameObject/Popup/Popup_UserLogin"): signs the player in with an e-mail address
/// or a mobile number at the account service, or records local play. Every close (but the hand-over to
/// the registration panel) makes a new bootstrap object, which reloads the save record.
class Popup_UserLogin : public engine::Component {
public:
    engine::Ref<engine::InputField> InputField_User;
    engine::Ref<engine::InputField> InputField_Password;
    engine::Ref<engine::RectTransform> MainPopup;

    /// An e-mail address or a mainland-China mobile number.
    static bool IsEmailOrPhone(std::string_view s);

    /// Checks the account and the password's length, then asks the account service. A reply whose
    /// "token" has 32 characters signs the player in ("UserInfo": IsLogin, UID, Token, Type, LoginType
    /// "account"), closes the panel and saves the record; any other token is a wrong account or
    /// password; an unreadable reply is a failed sign-in. A press while a request is pending does nothing.
    void Button_Click_Login();
    /// Local play: the panel closes (no new bootstrap), "UserInfo": IsLogin "True", Type "Local",
    /// LoginType "local".
    void Button_Click_LoaclLogin();
    void Button_Click_Close();
    /// Hands the panel over to the registration panel (this one goes without a new bootstrap).
    void Button_Click_Register();
    /// Opens the password-reset panel over this one.
    void Button_Click_ResetPassword();

private:
    engine::Task<void> Login(std::string account, std::string passwordHash);

    bool m_closing = false;
    bool m_requesting = false;
};

}  // namespace GameManager
