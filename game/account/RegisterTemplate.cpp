/*
 * Builds the registration panel as a window template. RegisterRegisterTemplate stores the builder
 * under the Register path; when the builder runs, it adds the Popup_Register component first, lays
 * out three input rows, a rules line, a link and two buttons on a card, then binds the controls to
 * that component's click methods. The component's references to the fields and the card are filled
 * in last, once those objects exist. Layout, length limits and wiring are settled here, while
 * Popup_Register decides what a click does.
 */
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/account/AccountPanelLook.h"
#include "game/account/AccountPanelTemplates.h"
#include "game/account/Popup_Register.h"
#include "game/account/StartScreenPaths.h"

namespace GameManager {
namespace {

using namespace AccountPanelLook;
using TemplateKit::Label;
using TemplateKit::Placed;

constexpr engine::Vector2 kCardSize{1040, 820};

void BuildRegister(engine::GameObject& root, engine::Resources& resources) {
    auto& panel = root.AddComponent<Popup_Register>();
    const engine::Ref<Popup_Register> self(&panel);
    engine::GameObject& card = PanelCard(root, resources, "注册账号", kCardSize);

    // Rows are 120 apart, at 168, 288 and 408. One more at that step would fall at 528, between
    // the rules line (508) and the login link (572).
    engine::InputField& user = InputRow(card, "InputField_User", "账号", "邮箱地址或手机号", 168);
    user.SetCharacterLimit(AccountPanelTemplates::kMostAccountCharacters);
    engine::InputField& password =
        InputRow(card, "InputField_Password", "密码", "至少6位字母和数字", 288, true);
    password.SetCharacterLimit(AccountPanelTemplates::kMostPasswordCharacters);
    engine::InputField& repeat =
        InputRow(card, "InputField_Password_Repeat", "确认密码", "再输入一次密码", 408, true);
    // The same limit as the password above; a smaller one would make a long password impossible to
    // confirm.
    repeat.SetCharacterLimit(AccountPanelTemplates::kMostPasswordCharacters);

    Label(Placed(card, "Rules", {.anchor = {0.5f, 1}, .position = {107, -508}, .size = {620, 48}}),
          "字母和数字，至少6位，含至少一个字母", 28, Ink, engine::TextAnchor::MiddleLeft);

    engine::Button& toLogin = LinkButton(card, "Button_Login", "已有账号？去登录",
                                         {.anchor = {0.5f, 1}, .position = {0, -572}, .size = {340, 64}});
    engine::Button& submit =
        PanelButton(card, "Button_Register", "注册",
                    {.anchor = {0.5f, 0}, .position = {0, 44}, .size = {360, kButtonHeight}});
    engine::Button& close = CloseButton(card);

    const auto registerAccount = engine::Bind(self, &Popup_Register::Button_Click_Register);
    const auto closePanel = engine::Bind(self, &Popup_Register::Button_Click_Close);
    submit.onClick.AddListener(registerAccount);
    close.onClick.AddListener(closePanel);
    toLogin.onClick.AddListener(engine::Bind(self, &Popup_Register::Button_Click_Login));
    // Submitting the repeat field runs the same bound call as the button. The lambda drops the
    // text it is given and keeps its own copy of the call, since the listener outlives this
    // function.
    repeat.onSubmit.AddListener([registerAccount](const std::string&) { registerAccount(); });

    AccountPanelTemplates::WireKeys(card, closePanel,
                                    {&user.gameObject(), &password.gameObject(), &repeat.gameObject(),
                                     &submit.gameObject(), &toLogin.gameObject(), &close.gameObject()});
    panel.InputField_User = user;
    panel.InputField_Password = password;
    panel.InputField_Password_Repeat = repeat;
    panel.MainPopup = engine::RectOf(card);
}

}  // namespace

void RegisterRegisterTemplate(engine::Resources& resources) {
    TemplateKit::RegisterWindowTemplate(resources, StartScreenPaths::Register,
                                        AccountPanelTemplates::kSortingOrder, BuildRegister);
}

}  // namespace GameManager
