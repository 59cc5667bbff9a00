/*
 * Carries out the steps that account panels share: checking what was typed, keeping the sign-in in
 * the settings store, saving the current record and closing the panel with a shrinking card. The
 * functions hold no state of their own; they work on the references passed in and on the static
 * stores of ServerManager and GameDataManager.
 */
#include "game/account/AccountPanelActions.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/account/AccountInput.h"
#include "game/frame/ServerManager.h"
#include "game/frame/ServerManagerInit.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/frame/popup/PopupManager.h"
#include "game/save/GameDataManager.h"
#include "game/save/RecordLimits.h"

namespace GameManager::AccountPanelActions {

void ClosePanel(const engine::Ref<engine::RectTransform>& mainPopup, engine::Ref<engine::GameObject> panel,
                bool recreateBootstrap) {
    // Escape goes on to what lies below while the card shrinks away.
    if (panel) Common::PopupLayer::LeaveAll(*panel);
    // Captured by value, because the tween calls this after ClosePanel has returned and its
    // arguments are gone.
    auto finish = [panel, recreateBootstrap] {
        if (panel) engine::Destroy(*panel);
        if (recreateBootstrap) ServerManagerInit::Recreate();
    };
    engine::RectTransform* card = mainPopup.TryGet();
    if (!card) {
        finish();
        return;
    }
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    // A scale tween still running on the card would work against the shrink.
    tweens.Kill(*card);
    tweens.DoScale(*card, 0.0f, kCloseSeconds).SetEase(engine::Ease::InQuint).OnComplete(std::move(finish));
}

void WriteUserInfo(std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    const auto& store = ServerManager::Config::GameCommonConfig;
    if (!store) throw engine::EngineError("The settings store is not open, so the sign-in cannot be kept");
    // Written one by one: if a write throws, the pairs before it stay written.
    for (const auto& [key, value] : values) store->SetValue("UserInfo", key, std::string(value));
}

void SaveRecordAfterSignIn() {
    if (!GameDataManager::LoadSucceeded || GameDataManager::GameData.DataTime == DateTime()) return;
    // A failed write must not reach the caller, whose sign-in has already gone through.
    try {
        GameDataManager::SaveDataToFile();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("The save record could not be written after the sign-in: ") +
                                error.what());
    }
}

bool CheckAccountAndPasswordLength(std::string_view account, std::string_view password) {
    if (!AccountInput::IsEmail(account) && !AccountInput::IsMobileNumber(account)) {
        Common::PopupManager::PopMessage("请您规范输入哦~", "账号格式不正确，应为邮箱地址或手机号。");
        return false;
    }
    // Counts characters, not bytes: four Chinese characters take 12 bytes in UTF-8 but count as 4
    // and are refused.
    if (CodePointCount(password) < 5) {
        Common::PopupManager::PopMessage("请您规范输入哦~", "密码长度不正确。");
        return false;
    }
    return true;
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* input = field.TryGet();
    return input ? input->text() : std::string();
}

}  // namespace GameManager::AccountPanelActions
