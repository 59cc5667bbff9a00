#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "game/frame/popup/PopupManager.h"

namespace engine {
class GameObject;
class InputField;
class RectTransform;
}  // namespace engine

namespace GameManager::AccountPanelActions {

// What the sign-in, registration and password-reset panels share.

/// Seconds the card takes to shrink away when a panel closes.
inline constexpr float kCloseSeconds = 0.5f;

/// Shrinks `mainPopup` to scale 0 over kCloseSeconds (in-quintic), then destroys `panel`; with
/// `recreateBootstrap`, then makes a new bootstrap object, which rebuilds the locator and reloads the
/// save record. Without a card the panel goes at once.
void ClosePanel(const engine::Ref<engine::RectTransform>& mainPopup, engine::Ref<engine::GameObject> panel,
                bool recreateBootstrap);

/// Writes the values into section "UserInfo" of the settings store, in the given order. Raises
/// engine::EngineError when the store is not open (nothing is then written).
void WriteUserInfo(std::initializer_list<std::pair<std::string_view, std::string_view>> values);

/// Saves the current record after a sign-in or registration, so it carries into the account. A record
/// that was never saved on this device holds nothing to carry: it is not saved, or its fresh time would
/// win over the account's stored copy at the reload. Nor is the record saved before a load produced
/// one (an unreadable save file stays as it is). A failed write goes to the debug log; the periodic
/// save tries again.
void SaveRecordAfterSignIn();

/// The checks sign-in and registration share: an e-mail address or mobile number, and a password of at
/// least 5 characters. Shows the notice for the first that fails and returns false.
bool CheckAccountAndPasswordLength(std::string_view account, std::string_view password);

/// The field's text as typed, "" without a field.
std::string TextOf(const engine::Ref<engine::InputField>& field);

/// The wait overlay for as long as the object lives: removed on Remove() or, at the latest, when the
/// operation that shows it ends or is dropped.
class WaitOverlay {
public:
    explicit WaitOverlay(std::string_view title) : m_loading(title) {}
    ~WaitOverlay() { m_loading.KillLoading(); }
    WaitOverlay(const WaitOverlay&) = delete;
    WaitOverlay& operator=(const WaitOverlay&) = delete;

    void Remove() { m_loading.KillLoading(); }

private:
    Common::PopupManager::ShowLoading m_loading;
};

/// The requirements a new password must meet, as the registration and reset panels show them.
inline constexpr std::string_view kPasswordRulesTitle = "密码不符合要求";
inline constexpr std::string_view kPasswordRules =
    "密码必须满足以下条件：\n 1. 长度大于5个字符 \n 2. 不能包含空白字符或特殊字符 \n 3. "
    "必须包含至少一个字母（大小写均可）";

}  // namespace GameManager::AccountPanelActions
