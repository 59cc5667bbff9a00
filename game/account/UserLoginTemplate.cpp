/*
 * Builds the sign-in panel and binds it to Popup_UserLogin. Besides signing in it offers local
 * play and links for registering and resetting a password, each bound to a method of the
 * component. The component is added before the card so that listeners can refer to it, and
 * receives its field references after everything is built. The sign-in and close calls are kept in
 * variables because each is used twice: sign-in by its button and the password field, close by its
 * button and WireKeys.
 */
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/account/AccountPanelKeys.h"
#include "game/account/AccountPanelLook.h"
#include "game/account/AccountPanelTemplates.h"
#include "game/account/Popup_UserLogin.h"
#include "game/account/StartScreenPaths.h"

namespace GameManager {
namespace {

using namespace AccountPanelLook;

constexpr engine::Vector2 kCardSize{1040, 680};

void BuildUserLogin(engine::GameObject& root, engine::Resources& resources) {
    auto& panel = root.AddComponent<Popup_UserLogin>();
    const engine::Ref<Popup_UserLogin> self(&panel);
    engine::GameObject& card = PanelCard(root, resources, "登录账号", kCardSize);

    engine::InputField& user = InputRow(card, "InputField_User", "账号", "邮箱地址或手机号", 168);
    user.SetCharacterLimit(AccountPanelTemplates::kMostAccountCharacters);
    engine::InputField& password = InputRow(card, "InputField_Password", "密码", "请输入密码", 292, true);
    password.SetCharacterLimit(AccountPanelTemplates::kMostPasswordCharacters);

    // Both links share the line at -408: this one covers 120 to 380 and the registration link -330
    // to -10, which leaves 130 between them.
    engine::Button& reset = LinkButton(card, "Button_ResetPassword", "忘记密码？",
                                       {.anchor = {0.5f, 1}, .position = {250, -408}, .size = {260, 64}});
    engine::Button& toRegister =
        LinkButton(card, "Button_Register", "没有账号？注册",
                   {.anchor = {0.5f, 1}, .position = {-170, -408}, .size = {320, 64}});
    // The two buttons mirror each other about the centre, 360 wide at -200 and 200, with a gap of
    // 40.
    engine::Button& local =
        PanelButton(card, "Button_LocalLogin", "本地游玩",
                    {.anchor = {0.5f, 0}, .position = {-200, 44}, .size = {360, kButtonHeight}}, true);
    engine::Button& login =
        PanelButton(card, "Button_Login", "登录",
                    {.anchor = {0.5f, 0}, .position = {200, 44}, .size = {360, kButtonHeight}});
    engine::Button& close = CloseButton(card);

    const auto signIn = engine::Bind(self, &Popup_UserLogin::Button_Click_Login);
    const auto closePanel = engine::Bind(self, &Popup_UserLogin::Button_Click_Close);
    login.onClick.AddListener(signIn);
    local.onClick.AddListener(engine::Bind(self, &Popup_UserLogin::Button_Click_LoaclLogin));
    close.onClick.AddListener(closePanel);
    toRegister.onClick.AddListener(engine::Bind(self, &Popup_UserLogin::Button_Click_Register));
    reset.onClick.AddListener(engine::Bind(self, &Popup_UserLogin::Button_Click_ResetPassword));
    // Enter in the password field signs in as the button does.
    password.onSubmit.AddListener([signIn](const std::string&) { signIn(); });

    // The list does not follow the layout: sign-in comes before local play though it stands to the
    // right of it, and the two links come after both buttons though they are higher on the card.
    AccountPanelTemplates::WireKeys(
        card, closePanel,
        {&user.gameObject(), &password.gameObject(), &login.gameObject(), &local.gameObject(),
         &toRegister.gameObject(), &reset.gameObject(), &close.gameObject()});
    panel.InputField_User = user;
    panel.InputField_Password = password;
    panel.MainPopup = engine::RectOf(card);
}

}  // namespace

void RegisterUserLoginTemplate(engine::Resources& resources) {
    TemplateKit::RegisterWindowTemplate(resources, StartScreenPaths::UserLogin,
                                        AccountPanelTemplates::kSortingOrder, BuildUserLogin);
}

}  // namespace GameManager
