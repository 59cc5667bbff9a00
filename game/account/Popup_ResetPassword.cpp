/*
 * Runs the two requests of the password-reset panel: one sends a verification code, the other sets
 * the new password with it. Each has its own pending flag, so one does not block the other, while
 * the closing flag stops both from being started. A code that was sent also starts a countdown
 * coroutine, which keeps the resend lock on by the game clock and shows the seconds left in the
 * button's label.
 */
#include "game/account/Popup_ResetPassword.h"

#include <exception>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/account/AccountInput.h"
#include "game/account/AccountPanelActions.h"
#include "game/frame/GameAPI.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/AccountService.h"

namespace GameManager {

using namespace AccountPanelActions;
using Common::PopupManager;
using Common::Network::AccountService;

namespace {
// The game clock adds up frame times: a tick due at a whole second may land a hair before it.
constexpr double kTickSlack = 1e-6;
}  // namespace

int Popup_ResetPassword::IsEmailOrPhone(std::string_view s) {
    // The numbers are the enumerator values of Classify, and SendVerification picks the service
    // call by them. Reordering those enumerators would send codes the wrong way.
    return static_cast<int>(AccountInput::Classify(s));
}

void Popup_ResetPassword::Button_Click_SendVerification() {
    if (m_closing || m_sending) return;
    // The lock after a sent code is explained to the player, whereas a request still pending was
    // already dropped silently above.
    if (IsVerification) {
        PopupManager::PopMessage("心急吃不了热豆腐~", "重发验证码请等待60s。");
        return;
    }
    const std::string account = TextOf(InputField_User);
    const int kind = IsEmailOrPhone(account);
    if (kind == 0) {
        PopupManager::PopMessage("请您规范输入哦~", "请正确输入邮箱或手机号。");
        return;
    }
    m_sending = true;
    engine::StartTask(SendVerification(kind, account), this);
}

// The caller has turned away kind 0, so anything but 1 is a mobile number here.
engine::Task<void> Popup_ResetPassword::SendVerification(int kind, std::string account) {
    std::string failure;
    try {
        std::string text;
        {
            WaitOverlay overlay("正在加载中");
            if (kind == 1) {
                text = co_await AccountService::SendVerification_Email(std::move(account));
            } else {
                text = co_await AccountService::SendVerification_Phone(std::move(account));
            }
        }
        const AccountService::Reply reply(text);
        if (!reply.IsSuccess()) throw engine::EngineError("返回了非success值。");
        // The count must be reset before the coroutine starts, since Countdown takes its starting
        // value from it; the 0 left by an earlier run would end the lock at once. A failure above
        // skips all three lines, so the player may ask again without waiting.
        _Countdown_Time = kResendSeconds;
        StartCoroutine(Countdown());
        IsVerification = true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    m_sending = false;
    if (!failure.empty()) PopupManager::PopMessage("错误", "验证码发送失败！" + failure);
}

// Started at game time 100 with 60 seconds, the first tick is due at 100 + (60 - 60 + 1) = 101 and
// the last, with 1 left, at 100 + (60 - 1 + 1) = 160. The count is then 0, and the next pass
// restores the label and lifts the lock.
engine::Routine Popup_ResetPassword::Countdown() {
    // Each second is counted from the start, not from the last tick: frame by frame, waits of a second
    // each would run late by up to a frame apiece.
    const engine::TimeState& time = engine::Engine::Current().time();
    const double started = time.time;
    const int from = _Countdown_Time;
    for (;;) {
        if (_Countdown_Time <= 0) {
            if (engine::Text* label = Text_Verification.TryGet()) label->SetText(std::string(kSendLabel));
            IsVerification = false;
            co_return;
        }
        const double tick = started + (from - _Countdown_Time + 1);
        // The clock is captured by reference to see the current time at each test, the tick by
        // value because it belongs to this pass. After a long frame, ticks already past are due at
        // once, so the count catches up.
        co_await engine::Until([&time, tick] { return time.time >= tick - kTickSlack; });
        --_Countdown_Time;
        if (engine::Text* label = Text_Verification.TryGet()) label->SetText(std::to_string(_Countdown_Time));
    }
}

// Only the new password is checked here; the account and the code are left for the service to
// judge.
void Popup_ResetPassword::Button_Click_Reset() {
    if (m_closing || m_resetting) return;
    const std::string account = TextOf(InputField_User);
    const std::string verification = TextOf(InputField_Verification);
    const std::string newPassword = TextOf(InputField_NewPassword);
    if (!AccountInput::IsPassword(newPassword)) {
        PopupManager::PopMessage(kPasswordRulesTitle, kPasswordRules);
        return;
    }
    m_resetting = true;
    engine::StartTask(Reset(account, Common::GameAPI::GenerateSha256(newPassword), verification), this);
}

engine::Task<void> Popup_ResetPassword::Reset(std::string account, std::string newPasswordHash,
                                              std::string verification) {
    std::string failure;
    try {
        const std::string text = co_await AccountService::ResetPassword(
            std::move(account), std::move(newPasswordHash), std::move(verification));
        m_resetting = false;
        const AccountService::Reply reply(text);
        // The panel stays open after a refusal, so the player can correct the code and try again.
        if (!reply.IsSuccess()) {
            PopupManager::PopMessage("重置失败", " 验证码不正确！");
        } else {
            PopupManager::PopMessage("重置成功", " 点击登录。");
            Button_Click_Close();
        }
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Needed for the path where the wait itself threw and the reset after it was skipped; without
    // it the button would stay blocked.
    m_resetting = false;
    if (!failure.empty()) engine::Debug::LogError("The password reset ended without an answer: " + failure);
}

void Popup_ResetPassword::Button_Click_Close() {
    if (m_closing) return;
    m_closing = true;
    // False, unlike the close of the sign-in and registration panels: this panel writes no user
    // info.
    ClosePanel(MainPopup, engine::Ref(gameObject()), false);
}

}  // namespace GameManager
