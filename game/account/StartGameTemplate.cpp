/*
 * Builds the start screen: backdrop, title, subtitle, start and instructions buttons, account
 * button and version line. The controller is added to the root early so that the start and
 * instructions buttons can be bound to it; the account button opens the sign-in panel directly
 * through the engine's resources. A missing title picture is replaced by lettering. The template's
 * root is created with a RectTransform, which the builder stretches over the parent before adding
 * anything.
 */
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/account/AccountPanelLook.h"
#include "game/account/StartGameControler.h"
#include "game/account/StartScreenContent.h"
#include "game/account/StartScreenLook.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/ui/TemplateKit.h"

namespace GameManager {
namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// Velkie stands in the left half of the backdrop; the title, the button and the version
// share the right half, around this column.
constexpr float kColumnX = 400;

void BuildStartGame(engine::GameObject& root, engine::Resources& resources) {
    StartScreenLook::CoverParent(root);
    auto& controller = root.AddComponent<StartGameControler>();
    StartScreenLook::Backdrop(root, resources);

    // Measured from the centre, the column is stacked by hand: title from 50 to 410, subtitle from
    // -25 to 45, start button from -270 to -110, instructions button from -406 to -294. Changing
    // one height or position means checking its neighbours.
    engine::GameObject& title =
        Placed(root, "Title", {.anchor = {0.5f, 0.5f}, .position = {kColumnX, 230}, .size = {864, 360}});
    // The fallback colour is fully transparent, so a missing picture leaves no block behind the
    // lettering drawn below. The box of 864 × 360 has the same 2.4 ratio as the 1200 × 500 logo; a
    // picture of another shape is fitted inside without distortion.
    engine::Image& titleImage = Fill(title, resources, StartScreenPaths::Title, {0, 0, 0, 0});
    titleImage.SetPreserveAspect(true);
    titleImage.SetRaycastTarget(false);
    if (!titleImage.sprite()) {
        Label(title, "Velkie", 140, Art::Ink, engine::TextAnchor::MiddleCenter)
            .SetFontStyle(engine::FontStyle::Bold);
    }
    title.AddComponent<Common::PopupAppear>().fromScale = 0.9f;

    Label(Placed(root, "Subtitle", {.anchor = {0.5f, 0.5f}, .position = {kColumnX, 10}, .size = {900, 70}}),
          "和薇尔琪一起，度过闪闪发光的每一天", 40, Art::Ink, engine::TextAnchor::MiddleCenter);

    engine::Button& start = LabelledButton(
        root, resources, "StartButton", "开始游戏",
        {.picture = StartScreenPaths::StartButton, .fallback = Art::Lilac, .labelColor = Art::OnLilac},
        {.anchor = {0.5f, 0.5f}, .position = {kColumnX, -190}, .size = {560, 160}});
    start.gameObject().GetComponentInChildren<engine::Text>()->SetFontSize(60);
    auto& appear = start.gameObject().AddComponent<Common::PopupAppear>();
    appear.fromScale = 0.8f;
    appear.seconds = 0.35f;
    start.onClick.AddListener(engine::Bind(engine::Ref(&controller), &StartGameControler::StartGame));

    // The instructions again, whenever the player wants them (they open by themselves only once).
    engine::Button& instructions =
        LabelledButton(root, resources, "InstructionsButton", "玩法说明",
                       {.picture = Art::ButtonSecondary, .fallback = Art::Cream, .labelColor = Art::Ink},
                       {.anchor = {0.5f, 0.5f}, .position = {kColumnX, -350}, .size = {360, 112}});
    instructions.gameObject().AddComponent<Common::PopupAppear>().fromScale = 0.8f;
    instructions.onClick.AddListener(
        engine::Bind(engine::Ref(&controller), &StartGameControler::Button_Click_ShowInstructions));

    // The account panels: signing in, registering, resetting a password.
    AccountPanelLook::PanelButton(root, "AccountButton", "登录 / 注册",
                                  {.anchor = {1, 1}, .position = {-40, -40}, .size = {320, 96}})
        .onClick.AddListener(
            [] { engine::Engine::Current().resources().Instantiate(StartScreenPaths::UserLogin); });

    engine::Text& version =
        Label(Placed(root, "GameVer", {.anchor = {1, 0}, .position = {-40, 24}, .size = {640, 56}}), "", 30,
              Art::InkDeep, engine::TextAnchor::LowerRight);
    // A long version string stays on one line and, being right-aligned, grows to the left from the
    // margin.
    version.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Awake writes the version through this reference, so it must be set before Awake runs;
    // otherwise the label stays empty.
    controller.GameVer = &version;
}

}  // namespace

void RegisterStartGameTemplate(engine::Resources& resources) {
    // The registered function receives only the root, so the resources travel in the closure as a
    // pointer and must outlive every use of the template.
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        StartScreenPaths::StartGame, [source](engine::GameObject& root) { BuildStartGame(root, *source); },
        [] { return std::make_unique<engine::RectTransform>(); });
}

}  // namespace GameManager
