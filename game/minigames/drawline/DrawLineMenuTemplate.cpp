// The puzzle's start menu: what to do, a button per level, back to the lobby. Escape goes
// back to the lobby.

#include <string>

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
#include "game/frame/popup/PopupLayer.h"
#include "game/minigames/drawline/DrawLineContent.h"
#include "game/minigames/drawline/DrawLineMenu.h"
#include "game/minigames/drawline/DrawLinePaths.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::DrawLine {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr int kSortingOrder = 100;
constexpr engine::Vector2 kPanelSize{1080, 640};
constexpr float kTitleBarHeight = 112;
constexpr engine::Vector2 kLevelButton{280, 112};
constexpr ButtonLook kPrimary{
    .picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = Art::OnLilac};
constexpr ButtonLook kSecondary{
    .picture = Art::ButtonSecondary, .fallback = Art::Cream, .labelColor = Art::Ink};
// Indexed by level - 1, so raising LevelCount needs another name here.
constexpr const char* kLevelNames[] = {"第一关", "第二关", "第三关"};

// Adds the DrawLineMenu first, because Escape and the buttons all call into it. The rest is made
// back to front, since later siblings draw over earlier ones: backdrop, panel, title bar, rule
// text, buttons.
void BuildMenu(engine::GameObject& root, engine::Resources& resources) {
    auto& menu = root.AddComponent<DrawLineMenu>();
    const engine::Ref<DrawLineMenu> menuRef(&menu);
    // One handler serves both Escape and the back button, so the two ways out cannot drift apart.
    const auto quit = engine::Bind(menuRef, &DrawLineMenu::Button_Click_Quit);
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));
    layer.onEscape = quit;

    engine::GameObject& panel = Placed(root, "MainPopup", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(panel, resources, Art::Panel, Art::Cream);
    panel.AddComponent<Common::PopupAppear>().fromScale = 0.85f;

    engine::GameObject& bar = engine::CreateUiObject(panel, "TitleBar");
    engine::RectTransform& barRect = engine::RectOf(bar);
    // Anchored along the panel's top edge with the pivot on that edge, so the bar hangs down
    // inside the panel; a width delta of 0 means the panel's full width.
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, kTitleBarHeight});
    Fill(bar, resources, Art::TitleBar, Art::Lilac).SetRaycastTarget(false);
    engine::Text& title = Label(Stretched(bar, "Title", {120, 120, 0, 8}), "画线护狗", 44, Art::OnLilac,
                                engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);

    // The top margin is derived from the bar's height, so a taller bar pushes the text down with
    // it.
    Label(Stretched(panel, "Text_Rule", {72, 72, kTitleBarHeight + 32, 320}),
          "一群蜜蜂要飞去蛰小狗！在浅色框里拖动，画一条线挡住它们。松手后线会落下，护住小狗 10 秒就赢了。",
          34, Art::Ink, engine::TextAnchor::MiddleCenter);

    for (int level = 1; level <= DrawLinePaths::LevelCount; ++level) {
        // Centres three buttons with gaps of 40: levels 1, 2 and 3 land at x = -320, 0 and 320.
        // The 2 is the middle level, so another LevelCount needs another centre.
        const float x = (static_cast<float>(level) - 2) * (kLevelButton.x + 40);
        engine::Button& button =
            LabelledButton(panel, resources, "Button_Level" + std::to_string(level), kLevelNames[level - 1],
                           kPrimary, {.anchor = {0.5f, 0}, .position = {x, 176}, .size = kLevelButton});
        // The level is captured by value, as the loop variable moves on before a click comes; the
        // ref is tested first, so an empty one makes the click do nothing.
        button.onClick.AddListener([menuRef, level] {
            if (menuRef) menuRef->Button_Click_Level(level);
        });
    }
    engine::Button& back = LabelledButton(panel, resources, "Button_Quit", "返回大厅", kSecondary,
                                          {.anchor = {0.5f, 0}, .position = {0, 36}, .size = {360, 112}});
    back.onClick.AddListener(quit);
}

}  // namespace

// BuildMenu is only handed over here; it runs when the scene's builder instantiates this path.
void RegisterDrawLineMenu(engine::Resources& resources) {
    RegisterWindowTemplate(resources, DrawLinePaths::Menu, kSortingOrder, BuildMenu);
}

}  // namespace ScenesScripts::MiniGame::DrawLine
