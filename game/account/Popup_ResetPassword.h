#pragma once

#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace GameManager {

/// The password-reset panel ("GameObject/Popup/Popup_ResetPassword"): sends a verification code to an
/// e-mail address or a mobile number, then sets a new password with it. Closing only removes the panel.
class Popup_ResetPassword : public engine::Component {
public:
    /// Seconds before another code may be asked for.
    static constexpr int kResendSeconds = 60;
    /// The send-code button's label while no code is locked.
    static constexpr std::string_view kSendLabel = "获取验证码";

    engine::Ref<engine::InputField> InputField_User;
    engine::Ref<engine::InputField> InputField_Verification;
    engine::Ref<engine::InputField> InputField_NewPassword;
    /// The send-code button's label: the countdown while the resend lock lasts.
    engine::Ref<engine::Text> Text_Verification;
    engine::Ref<engine::RectTransform> MainPopup;
    /// Seconds left of the resend lock.
    int _Countdown_Time = kResendSeconds;
    /// The resend lock is on.
    bool IsVerification = false;

    /// 1 for an e-mail address, 2 for a mainland-China mobile number, 0 for neither.
    static int IsEmailOrPhone(std::string_view s);

    /// Asks for a code by e-mail or by phone, as the account reads. "status" "success" locks the button
    /// for 60 s of game time with a countdown in its label; anything else is told. A press while the lock
    /// is on is told to wait; one while a request is pending does nothing.
    void Button_Click_SendVerification();
    /// Sets the new password (checked against the password rules) with the code. "status" "success"
    /// tells so and closes the panel; any other status is a wrong code; an unreadable reply ends it
    /// silently (the debug log says why).
    void Button_Click_Reset();
    void Button_Click_Close();

private:
    engine::Task<void> SendVerification(int kind, std::string account);
    engine::Task<void> Reset(std::string account, std::string newPasswordHash, std::string verification);
    engine::Routine Countdown();

    bool m_closing = false;
    bool m_sending = false;
    bool m_resetting = false;
};

}  // namespace GameManager
