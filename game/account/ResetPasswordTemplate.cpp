/*
 * Builds the password reset panel and ties it to Popup_ResetPassword. The build goes from the
 * component to the card, its rows and buttons, then the listeners, and ends by handing the
 * component the fields and the send button's label. Sending a code and resetting the password are
 * separate clicks bound to separate methods of the component. The window is registered with
 * kResetSortingOrder as its sorting order.
 */
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/account/AccountPanelLook.h"
#include "game/account/AccountPanelTemplates.h"
#include "game/account/Popup_ResetPassword.h"
#include "game/account/StartScreenPaths.h"

namespace GameManager {
namespace {

using namespace AccountPanelLook;
using TemplateKit::Label;
using TemplateKit::Placed;

constexpr engine::Vector2 kCardSize{1040, 760};
constexpr float kCodeFieldWidth = 360;
// A button 240 wide centred at 417 - 120 = 297 reaches from 177 to 417, so changing this width
// moves only its left edge.
constexpr float kSendButtonWidth = 240;

void BuildResetPassword(engine::GameObject& root, engine::Resources& resources) {
    auto& panel = root.AddComponent<Popup_ResetPassword>();
    const engine::Ref<Popup_ResetPassword> self(&panel);
    engine::GameObject& card = PanelCard(root, resources, "重置密码", kCardSize);

    engine::InputField& user = InputRow(card, "InputField_User", "账号", "邮箱地址或手机号", 168);
    user.SetCharacterLimit(AccountPanelTemplates::kMostAccountCharacters);
    // The flag is false because this row holds no password; it has to be written out here since
    // the narrower width comes after it in the argument list.
    engine::InputField& code =
        InputRow(card, "InputField_Verification", "验证码", "收到的验证码", 288, false, kCodeFieldWidth);
    code.SetCharacterLimit(AccountPanelTemplates::kMostCodeCharacters);
    // Beside the code field, ending where the other fields end.
    engine::Button& send =
        PanelButton(card, "Button_SendVerification", std::string(Popup_ResetPassword::kSendLabel),
                    {.anchor = {0.5f, 1},
                     .position = {417 - kSendButtonWidth / 2, -288},
                     .size = {kSendButtonWidth, kRowHeight}},
                    true);
    // The label is looked up from the button, which relies on PanelButton giving it a descendant
    // called "Text" with a Text component. The same label is handed to the panel below as
    // Text_Verification, so the component can reach the caption.
    engine::Text& sendLabel = *send.gameObject().FindDescendant("Text")->GetComponent<engine::Text>();
    sendLabel.SetFontSize(32);
    engine::InputField& newPassword =
        InputRow(card, "InputField_NewPassword", "新密码", "至少6位字母和数字", 408, true);
    newPassword.SetCharacterLimit(AccountPanelTemplates::kMostPasswordCharacters);

    // Centred at 107 and 620 wide, the line runs from -203 to 417, the same right edge as the send
    // button.
    Label(Placed(card, "Rules", {.anchor = {0.5f, 1}, .position = {107, -508}, .size = {620, 48}}),
          "字母和数字，至少6位，含至少一个字母", 28, Ink, engine::TextAnchor::MiddleLeft);

    engine::Button& reset =
        PanelButton(card, "Button_Reset", "重置密码",
                    {.anchor = {0.5f, 0}, .position = {0, 44}, .size = {360, kButtonHeight}});
    engine::Button& close = CloseButton(card);

    const auto resetPassword = engine::Bind(self, &Popup_ResetPassword::Button_Click_Reset);
    const auto closePanel = engine::Bind(self, &Popup_ResetPassword::Button_Click_Close);
    send.onClick.AddListener(engine::Bind(self, &Popup_ResetPassword::Button_Click_SendVerification));
    reset.onClick.AddListener(resetPassword);
    close.onClick.AddListener(closePanel);
    newPassword.onSubmit.AddListener([resetPassword](const std::string&) { resetPassword(); });

    // The send button is listed between the code and the new password, in the order in which the
    // panel is filled in.
    AccountPanelTemplates::WireKeys(card, closePanel,
                                    {&user.gameObject(), &code.gameObject(), &send.gameObject(),
                                     &newPassword.gameObject(), &reset.gameObject(), &close.gameObject()});
    panel.InputField_User = user;
    panel.InputField_Verification = code;
    panel.InputField_NewPassword = newPassword;
    panel.Text_Verification = sendLabel;
    panel.MainPopup = engine::RectOf(card);
}

}  // namespace

void RegisterResetPasswordTemplate(engine::Resources& resources) {
    TemplateKit::RegisterWindowTemplate(resources, StartScreenPaths::ResetPassword,
                                        AccountPanelTemplates::kResetSortingOrder, BuildResetPassword);
}

}  // namespace GameManager
