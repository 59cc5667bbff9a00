/*
 * Checks the three inputs of the registration panel, sends the account and the password's hash to
 * the account service and stores the sign-in data from the reply. The button handler does the
 * checks and starts a task bound to the panel; the task waits for the reply and tells the player
 * the outcome. Two flags steer the panel: one holds back a second request while the first is
 * pending, the other makes the first way of leaving the panel the final one.
 */
#include "game/account/Popup_Register.h"

#include <exception>

#include "engine/async/EngineTasks.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/account/AccountInput.h"
#include "game/account/AccountPanelActions.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/AppLogger.h"
#include "game/frame/GameAPI.h"
#include "game/frame/popup/PopupManager.h"
#include "game/net/AccountService.h"
#include "game/save/RecordLimits.h"

namespace GameManager {
namespace {

using namespace AccountPanelActions;
using Common::PopupManager;
using Common::Network::AccountService;

/// The service answered, but not with "success".
class RegistrationRefused : public engine::EngineError {
public:
    using engine::EngineError::EngineError;
};

// Where a failure came from, as the file log names it.
constexpr std::string_view kSource = "Popup_Register";

}  // namespace

bool Popup_Register::IsEmailOrPhone(std::string_view s) {
    return AccountInput::IsEmail(s) || AccountInput::IsMobileNumber(s);
}

// The checks that return early all come before m_requesting is set, so after a rejected input the
// player can correct it and press again.
void Popup_Register::Button_Click_Register() {
    if (m_closing || m_requesting) return;
    const std::string account = TextOf(InputField_User);
    const std::string password = TextOf(InputField_Password);
    const std::string repeat = TextOf(InputField_Password_Repeat);
    if (!CheckAccountAndPasswordLength(account, password)) return;
    if (password != repeat) {
        PopupManager::PopMessage("错误", "两次输入的密码不匹配！");
        return;
    }
    if (!AccountInput::IsPassword(password)) {
        PopupManager::PopMessage(kPasswordRulesTitle, kPasswordRules);
        return;
    }
    // Set before the task starts: if the task ended before StartTask returned, setting the flag
    // afterwards would leave it on and block the button.
    m_requesting = true;
    engine::StartTask(Register(account, Common::GameAPI::GenerateSha256(password)), this);
}

engine::Task<void> Popup_Register::Register(std::string account, std::string passwordHash) {
    std::string failure;
    try {
        std::string text;
        {
            // The inner scope removes the overlay as soon as the reply is there or the wait
            // throws, so it is gone before the outcome is shown.
            WaitOverlay overlay("正在请求");
            text = co_await AccountService::Register(std::move(account), std::move(passwordHash));
        }
        m_requesting = false;
        const AccountService::Reply reply(text);
        if (!reply.IsSuccess()) {
            PopupManager::PopMessage("错误", "注册失败！");
            // Thrown so that a refusal takes the same way as a failed request and also reaches the
            // file log.
            throw RegistrationRefused("返回了非success值。");
        }
        // Both values are read before anything is written; an error while reading them leaves the
        // stored user info as it was.
        const std::string uid = reply.Text("UID");
        const std::string token = reply.Text("token");
        PopupManager::PopMessage("恭喜！", "恭喜您成为Gloamery的一员！");
        WriteUserInfo({{"UID", uid}, {"Token", token}, {"IsLogin", "True"}, {"LoginType", "account"}});
        Button_Click_Close();
        SaveRecordAfterSignIn();
    } catch (const std::exception& error) {
        // Copied, because the exception and its text end with this block while the report follows
        // below.
        failure = error.what();
    }
    m_requesting = false;
    if (failure.empty()) co_return;
    try {
        // Has its own try block so that a log that cannot be written does not keep the message
        // from the player.
        Common::AppLogger::Log(failure + "  " + std::string(kSource), "msg");
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The file log could not be written: ") + error.what());
    }
    PopupManager::PopMessage("错误", "注册失败！错误信息：" + failure);
}

void Popup_Register::Button_Click_Close() {
    if (m_closing) return;
    m_closing = true;
    ClosePanel(MainPopup, engine::Ref(gameObject()), true);
}

void Popup_Register::Button_Click_Login() {
    if (m_closing) return;
    // Set first, so a second press cannot create a second sign-in panel.
    m_closing = true;
    engine::Engine::Current().resources().Instantiate(StartScreenPaths::UserLogin);
    engine::Destroy(gameObject());
}

}  // namespace GameManager
