#pragma once

#include <functional>
#include <initializer_list>

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace GameManager {

/// "GameObject/Popup/Popup_UserLogin": the sign-in panel (Popup_UserLogin; on "MainPopup" the fields
/// "InputField_User", "InputField_Password" and the buttons "Button_Login", "Button_LocalLogin",
/// "Button_Register", "Button_ResetPassword", "TitleBar/Button_Close").
void RegisterUserLoginTemplate(engine::Resources& resources);
/// "GameObject/Popup/Popup_Register": the registration panel (Popup_Register; on "MainPopup" the fields
/// "InputField_User", "InputField_Password", "InputField_Password_Repeat" and the buttons
/// "Button_Register", "Button_Login", "TitleBar/Button_Close").
void RegisterRegisterTemplate(engine::Resources& resources);
/// "GameObject/Popup/Popup_ResetPassword": the password-reset panel (Popup_ResetPassword; on
/// "MainPopup" the fields "InputField_User", "InputField_Verification", "InputField_NewPassword" and
/// the buttons "Button_SendVerification" (its label "Button_SendVerification/Text"), "Button_Reset",
/// "TitleBar/Button_Close").
void RegisterResetPasswordTemplate(engine::Resources& resources);

namespace AccountPanelTemplates {

/// Above the start screen, below the popups, so a panel's messages show over it.
inline constexpr int kSortingOrder = 20000;
/// The reset panel opens over the sign-in panel.
inline constexpr int kResetSortingOrder = 20100;

inline constexpr int kMostAccountCharacters = 254;
inline constexpr int kMostPasswordCharacters = 128;
inline constexpr int kMostCodeCharacters = 16;

/// Escape closes the panel with `close` while it is the top layer; Tab walks the controls in order.
void WireKeys(engine::GameObject& card, std::function<void()> close,
              std::initializer_list<engine::GameObject*> tabOrder);

}  // namespace AccountPanelTemplates

}  // namespace GameManager
