/*
 * Handles the buttons of the sign-in panel: sign-in at the account service, local play, closing,
 * and the ways to the registration and reset panels. Signing in checks the input, then runs a task
 * bound to the panel that judges the reply by its token, stores the user info, closes the panel
 * and saves the record. The ways of leaving share one closing flag, so only the first of them
 * takes effect.
 */
#include "game/account/Popup_UserLogin.h"

#include <exception>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/account/AccountInput.h"
#include "game/account/AccountPanelActions.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/GameAPI.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/AccountService.h"
#include "game/save/RecordLimits.h"

namespace GameManager {

using namespace AccountPanelActions;
using Common::PopupManager;
using Common::Network::AccountService;

bool Popup_UserLogin::IsEmailOrPhone(std::string_view s) {
    return AccountInput::IsEmail(s) || AccountInput::IsMobileNumber(s);
}

void Popup_UserLogin::Button_Click_Login() {
    if (m_closing || m_requesting) return;
    const std::string account = TextOf(InputField_User);
    const std::string password = TextOf(InputField_Password);
    // Unlike registration, sign-in does not apply the password rules, only the length check;
    // whether the password is right is for the service to say.
    if (!CheckAccountAndPasswordLength(account, password)) return;
    m_requesting = true;
    engine::StartTask(Login(account, Common::GameAPI::GenerateSha256(password)), this);
}

engine::Task<void> Popup_UserLogin::Login(std::string account, std::string passwordHash) {
    std::string failure;
    try {
        std::string text;
        {
            // Lives only as long as the wait, so that no overlay covers the messages that follow.
            WaitOverlay overlay("正在请求");
            text = co_await AccountService::Login(std::move(account), std::move(passwordHash));
        }
        // Cleared before the reply is read, because the early return for a wrong token skips the
        // reset at the end.
        m_requesting = false;
        const AccountService::Reply reply(text);
        const std::string token = reply.Text("token");
        // The token's length decides, not a status: one of 32 code points goes on, while 31 or an
        // empty one counts as a wrong account or password and leaves the panel open for another
        // try.
        if (CodePointCount(token) != 32) {
            PopupManager::PopMessage("好像哪里不对", "账号或密码错误！");
            co_return;
        }
        const std::string uid = reply.Text("UID");
        const std::string type = reply.Text("Type");
        WriteUserInfo(
            {{"IsLogin", "True"}, {"UID", uid}, {"Token", token}, {"Type", type}, {"LoginType", "account"}});
        Button_Click_Close();
        SaveRecordAfterSignIn();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Covers the case where the request itself threw, before the reset inside the try block was
    // reached.
    m_requesting = false;
    if (failure.empty()) co_return;
    engine::Debug::LogError("Sign-in failed: " + failure);
    PopupManager::PopMessage("错误", "登录失败！ " + failure);
}

void Popup_UserLogin::Button_Click_LoaclLogin() {
    if (m_closing) return;
    m_closing = true;
    ClosePanel(MainPopup, engine::Ref(gameObject()), false);
    // Writes no UID or token, as no service was asked; LoginType "local" tells this apart from the
    // "account" of a service sign-in.
    WriteUserInfo({{"IsLogin", "True"}, {"Type", "Local"}, {"LoginType", "local"}});
}

void Popup_UserLogin::Button_Click_Close() {
    if (m_closing) return;
    m_closing = true;
    ClosePanel(MainPopup, engine::Ref(gameObject()), true);
}

void Popup_UserLogin::Button_Click_Register() {
    if (m_closing) return;
    m_closing = true;
    engine::Engine::Current().resources().Instantiate(StartScreenPaths::Register);
    engine::Destroy(gameObject());
}

void Popup_UserLogin::Button_Click_ResetPassword() {
    // The flag is tested but not set, since this panel stays open underneath and must still be
    // able to close later.
    if (m_closing) return;
    engine::Engine::Current().resources().Instantiate(StartScreenPaths::ResetPassword);
}

}  // namespace GameManager
