/*
 * Builds the song search popup and the row for one song, and registers both builders with
 * Resources under their paths. Each builder gets a bare root, adds the child objects and
 * components, and then hands the controller the parts it works with. In the popup, MusicManager
 * sits on the root and receives the panel, the input field and the list's content object; buttons,
 * the submit event and Escape are bound to its methods. In a row, MusicItemControler receives the
 * title and the click.
 */
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusArt.h"
#include "game/focus/FocusContent.h"
#include "game/focus/FocusLook.h"
#include "game/focus/FocusPaths.h"
#include "game/focus/MusicItemControler.h"
#include "game/focus/MusicManager.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::FocusClock {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// Positions below are worked out from these sizes. The list leaves 56 on each side of the panel
// and its viewport another 12, so 1120 becomes 984 and a row of 960 fits with 12 to spare on
// either side.
constexpr engine::Vector2 kPanelSize{1120, 800};
constexpr float kTitleBarHeight = 112;
constexpr engine::Vector2 kItemSize{960, 88};
constexpr float kItemGap = 12;

// Gives the templates a root with a RectTransform, which both builders fetch with RectOf straight
// away.
std::unique_ptr<engine::Transform> UiRoot() { return std::make_unique<engine::RectTransform>(); }

void BuildItem(engine::GameObject& root, engine::Resources& resources) {
    engine::RectOf(root).SetSizeDelta(kItemSize);
    Fill(root, resources, Art::ButtonSecondary, Art::Cream);
    // The source must stay silent when the row appears.
    root.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    auto& button = root.AddComponent<OBJScripts::SupperButton>();
    OBJScripts::HoverHighlight::Give(button).hoverScale = 1.02f;
    auto& item = root.AddComponent<MusicItemControler>();
    engine::Text& title = Label(Stretched(root, "Title", {40, 40, 0, Art::Lip}), "", 34, Art::Ink,
                                engine::TextAnchor::MiddleLeft);
    // Long titles wrap, and best fit then picks a size from 20 to 34 so that they stay within the
    // row's 88 units.
    title.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    title.SetResizeTextForBestFit(true);
    title.SetResizeTextSizes(20, 34);
    item.Title = title;
    // The button and the controller are on the same object; the binding holds the controller
    // through a Ref.
    button.onClick.AddListener(engine::Bind(engine::Ref(&item), &MusicItemControler::Button_Click_Play));
}

// Returns the content object, not the list itself, because rows must be children of the layout
// group to be stacked.
engine::GameObject& ResultList(engine::GameObject& panel) {
    // 112 + 140 = 252. The input field starts at 136 and is 96 high, so it ends at 232, 20 above
    // the list.
    const float top = kTitleBarHeight + 140;
    engine::GameObject& list = Stretched(panel, "MusicList", {56, 56, top, 48});
    Fill(list, FocusArt::LilacPale);
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // One unit of scrolling moves one row and its gap, 88 + 12 = 100.
    scroll.scrollSensitivity = kItemSize.y + kItemGap;
    engine::GameObject& viewport = Stretched(list, "Viewport", {12, 12, 12, 12});
    viewport.AddComponent<engine::RectMask2D>();
    // Fully transparent, but it gives drags that start in the gaps between rows something to land
    // on.
    Fill(viewport, {1, 1, 1, 0});
    engine::GameObject& content = engine::CreateUiObject(viewport, "Content");
    engine::RectTransform& contentRect = engine::RectOf(content);
    // Tied to the viewport's top edge with the pivot at the top, so the content grows downwards as
    // rows are added and the first row stays in place.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(kItemGap);
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With control and expansion both off, the rows keep the size that BuildItem gives them.
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    // The height follows the rows: five need 5 × 88 + 4 × 12 = 488, and the viewport is 800 − 252
    // − 48 − 24 = 476 high, so the fifth already makes the list scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(&engine::RectOf(viewport));
    scroll.SetContent(&contentRect);
    return content;
}

void BuildMusicCanvas(engine::GameObject& root, engine::Resources& resources) {
    engine::RectTransform& rootRect = engine::RectOf(root);
    // Anchors at opposite corners with no size of its own make the root fill its parent, whatever
    // the screen size.
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));
    auto& manager = root.AddComponent<MusicManager>();
    // The handlers below share this reference to the manager.
    const engine::Ref<MusicManager> owner(manager);

    engine::GameObject& panel = Placed(root, "Panel", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(panel, resources, Art::Panel, Art::Cream);
    panel.AddComponent<Common::PopupAppear>().fromScale = 0.85f;
    manager.Object_Popup = panel;

    engine::GameObject& bar =
        Placed(panel, "TitleBar", {.anchor = {0.5f, 1}, .size = {kPanelSize.x, kTitleBarHeight}});
    // The close cross covers the band's right end: the band without its right star.
    Fill(bar, resources, Art::TitleBarClosable, Art::Lilac).SetRaycastTarget(false);
    Label(Stretched(bar, "Title", {120, 120, 0, 8}), "听首歌吧", 44, Art::OnLilac,
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);

    engine::ControlStyle style;
    style.fontSize = 36;
    style.textColor = Art::Ink;
    style.background = FocusArt::LilacPale;
    engine::InputField& input = engine::DefaultControls::CreateInputField(
        panel, "InputField_Music", "输入歌曲名或歌手", {680, 96}, style);
    engine::RectTransform& inputRect = engine::RectOf(input.gameObject());
    inputRect.SetAnchors({0, 1}, {0, 1});
    inputRect.SetPivot({0, 1});
    // Measured from the panel's top left corner, so down is negative. The 56 matches the list's
    // left margin.
    inputRect.SetAnchoredPosition({56, -(kTitleBarHeight + 24)});
    manager.InputField_Music = input;
    // Submitting the field and clicking the button run this same handler. The lambda on onSubmit
    // drops the submitted text because Button_Click_Search takes no argument.
    const auto search = engine::Bind(owner, &MusicManager::Button_Click_Search);
    input.onSubmit.AddListener([search](const std::string&) { search(); });

    OBJScripts::SupperButton& searchButton = FocusLook::ClickButton(
        panel, resources, "Button_Search", Art::ButtonPrimary, Art::Lilac, "搜索",
        {.anchor = {1, 1}, .position = {-56, -(kTitleBarHeight + 16)}, .size = {300, 112}});
    searchButton.onClick.AddListener(search);

    // Rows parented to this object are stacked and scrolled by the components that ResultList put
    // around it.
    manager.Creat_MusicListPosi = ResultList(panel);

    OBJScripts::SupperButton& close =
        FocusLook::ClickButton(panel, resources, "Button_Close", Art::CloseIcon, Art::LilacDeep, "",
                               {.anchor = {1, 1}, .position = {26, 26}, .size = {96, 96}});
    // The close button and Escape share one binding, so both leave the popup the same way.
    const auto closePopup = engine::Bind(owner, &MusicManager::Button_Click_Close);
    close.onClick.AddListener(closePopup);
    layer.onEscape = closePopup;
}

}  // namespace

// The builders keep a pointer to resources and use it whenever they run, so it must stay alive as
// long as the templates registered in it.
void RegisterMusicTemplates(engine::Resources& resources) {
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        FocusPaths::MusicCanvas, [source](engine::GameObject& root) { BuildMusicCanvas(root, *source); },
        UiRoot);
    resources.RegisterTemplate(
        FocusPaths::MusicItem, [source](engine::GameObject& root) { BuildItem(root, *source); }, UiRoot);
}

}  // namespace ScenesScripts::FocusClock
