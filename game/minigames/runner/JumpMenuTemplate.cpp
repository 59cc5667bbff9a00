// The start menu over the track: the rules, the last run and the best distance, start and
// back to the lobby. Escape goes back to the lobby; Enter or Space starts.

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupKeyboard.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/minigames/runner/JumpCanvasManager.h"
#include "game/minigames/runner/JumpContent.h"
#include "game/minigames/runner/JumpDistanceText.h"
#include "game/minigames/runner/JumpPaths.h"
#include "game/minigames/runner/MiniGame_JumpCore.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::Jump {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// Above the track and its controls, below the popups.
constexpr int kSortingOrder = 100;
constexpr engine::Vector2 kPanelSize{960, 600};
constexpr float kTitleBarHeight = 112;
// Two of these sit side by side, centred 200 units left and right of the panel's middle, so they
// span 20 to 380 on either side: 40 between them and 100 to the edge of the 960 wide panel.
constexpr engine::Vector2 kButtonSize{360, 112};
constexpr float kButtonLift = 36;
constexpr ButtonLook kPrimary{
    .picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = Art::OnLilac};
constexpr ButtonLook kSecondary{
    .picture = Art::ButtonSecondary, .fallback = Art::Cream, .labelColor = Art::Ink};

// The components that run the menu sit on the root itself, so destroying the root takes them away
// together with the picture of the menu.
void BuildMenu(engine::GameObject& root, engine::Resources& resources) {
    auto& core = root.AddComponent<MiniGame_JumpCore>();
    auto& canvasManager = root.AddComponent<JumpCanvasManager>();
    // One binding serves both Escape and the button back to the lobby, so the two ways out cannot
    // drift apart.
    const auto quit = engine::Bind(engine::Ref(&canvasManager), &JumpCanvasManager::Button_Click_Quit);
    auto& layer = root.AddComponent<Common::PopupLayer>();
    // The backdrop is created before the panel, because later siblings are drawn on top.
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));
    layer.onEscape = quit;

    engine::GameObject& panel = Placed(root, "MainPopup", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(panel, resources, Art::Panel, Art::Cream);
    panel.AddComponent<Common::PopupAppear>().fromScale = 0.85f;

    engine::GameObject& bar = engine::CreateUiObject(panel, "TitleBar");
    engine::RectTransform& barRect = engine::RectOf(bar);
    // The bar is anchored to the panel's whole top edge, so a width delta of 0 means full width,
    // and the pivot at its top makes the height grow downwards.
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, kTitleBarHeight});
    Fill(bar, resources, Art::TitleBar, Art::Lilac).SetRaycastTarget(false);
    engine::Text& title = Label(Stretched(bar, "Title", {120, 120, 0, 8}), "跳一跳", 44, Art::OnLilac,
                                engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);

    // The buttons' upper edge, measured from the panel's bottom: 36 + 112 = 148. The two texts are
    // placed from it, so a change in button size moves them too.
    const float buttonsTop = kButtonLift + kButtonSize.y;
    // The insets leave the rules 600 - 148 - 298 = 154 units of height, starting 36 below the
    // title bar.
    Label(Stretched(panel, "Text_Rule", {72, 72, kTitleBarHeight + 36, buttonsTop + 150}),
          "点跳跃按钮，或按空格键、方向键上，跳过迎面而来的障碍。跑得越久越快！", 34, Art::Ink,
          engine::TextAnchor::MiddleCenter);
    engine::Text& result = Label(Stretched(panel, "Text_Result", {72, 72, 0, buttonsTop + 30}), "", 34,
                                 Art::Ink, engine::TextAnchor::MiddleCenter);
    engine::RectTransform& resultRect = engine::RectOf(result.gameObject());
    // These settings replace the stretched layout given above with a strip of fixed height along
    // the panel's bottom. It covers 178 to 274, which leaves 24 units below the rules at 298, and
    // the delta of -144 keeps 72 free on each side.
    resultRect.SetAnchors({0, 0}, {1, 0});
    resultRect.SetPivot({0.5f, 0});
    resultRect.SetSizeDelta({-144, 96});
    resultRect.SetAnchoredPosition({0, buttonsTop + 30});
    result.SetFontStyle(engine::FontStyle::Bold);
    // The label starts empty and is handed to this component to fill.
    auto& resultText = root.AddComponent<JumpDistanceText>();
    resultText.label = engine::Ref(&result);
    resultText.shows = JumpDistanceText::Shows::MenuResult;

    engine::Button& start =
        LabelledButton(panel, resources, "Button_Start", "开始", kPrimary,
                       {.anchor = {0.5f, 0}, .position = {200, kButtonLift}, .size = kButtonSize});
    engine::GameObject* menu = &root;
    const engine::Ref<engine::GameObject> menuRef(menu);
    const engine::Ref<MiniGame_JumpCore> coreRef(&core);
    // The run is started first and the menu destroyed second, since the core being called lives on
    // that menu. Both are held as Refs and checked, so a click that comes after either has gone
    // does nothing to it.
    start.onClick.AddListener([menuRef, coreRef] {
        if (coreRef) coreRef->Set_GameState_Jump(true);
        if (engine::GameObject* object = menuRef.TryGet()) engine::Destroy(*object);
    });
    start.gameObject().AddComponent<Common::PopupKeyboard>();

    engine::Button& back =
        LabelledButton(panel, resources, "Button_Quit", "返回大厅", kSecondary,
                       {.anchor = {0.5f, 0}, .position = {-200, kButtonLift}, .size = kButtonSize});
    back.onClick.AddListener(quit);
}

}  // namespace

// Must have run before the scene is built: the run's state instantiates this path as it awakes,
// and so does her collision with an obstacle.
void RegisterJumpMenu(engine::Resources& resources) {
    RegisterWindowTemplate(resources, JumpPaths::Menu, kSortingOrder, BuildMenu);
}

}  // namespace ScenesScripts::MiniGame::Jump
