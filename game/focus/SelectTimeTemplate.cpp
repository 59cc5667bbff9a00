/*
 * Builds the time picker popup and registers it with Resources. The panel holds a list of minutes
 * and one of seconds, both made by NumberList, which wires a scroll view, a scroll bar, a
 * highlight and a snap component together around the same item height. SelectTimeManager sits on
 * the panel and gets the start, close and Escape actions. The item height, the count of nine items
 * and the three shown must agree, since the starting positions are worked out from them.
 */
#include <string>

#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/focus/FocusArt.h"
#include "game/focus/FocusContent.h"
#include "game/focus/FocusLook.h"
#include "game/focus/FocusPaths.h"
#include "game/focus/SelectTimeManager.h"
#include "game/focus/TimeListItemHighlight.h"
#include "game/focus/TimeListSnap.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupKeyboard.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::FocusClock {

namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

constexpr engine::Vector2 kPanelSize{960, 640};
constexpr float kTitleBarHeight = 112;
// Three items of 96 make a window 288 high, so exactly one item can sit in the middle.
constexpr engine::Vector2 kItemSize{240, 96};
constexpr int kShownItems = 3;
constexpr float kListX = 190;
constexpr float kListY = 16;
constexpr float kBarWidth = 28;

// What the lists offer, top to bottom ("Text-1" … "Text-7"); "Text-0" and "Text-8" are blank,
// so that the first and the last number can reach the middle of the window.
constexpr int kMinutes[] = {1, 5, 10, 15, 25, 45, 60};
// Has seven entries like the minutes, because NumberList takes an array of exactly that length and
// sizes its content to match.
constexpr int kSeconds[] = {0, 5, 10, 15, 20, 30, 45};
// The list starts on its centred item k where the bar reads 1 − (k − 1) / 6.
constexpr float kStartMinutes = 1 - (5 - 1) / 6.0f;  // 25
// Position 1 is the top of the list, where the blank, 0 and 5 show and 0 is in the middle. For the
// minutes, 1 − 4/6 leaves 4/6 of the 576 units of travel above the window: 384, or four items.
// Items 4 to 6 then show, with item 5, the 25, in the middle.
constexpr float kStartSeconds = 1;                   // 0

// Adds one fixed-size row; the index goes into its name and the label is what it shows. The two
// blank ends pass an empty label.
void Item(engine::GameObject& content, int index, std::string label) {
    engine::GameObject& item = engine::CreateUiObject(content, "Text-" + std::to_string(index));
    engine::RectOf(item).SetSizeDelta(kItemSize);
    Label(Stretched(item, "Label"), std::move(label), 60, {0, 0, 0, 1}, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
}

/// One number list: a scroll view showing three items with the chosen one in a band across the
/// middle, its scroll bar beside it carrying the list's TimeListItemHighlight.
engine::ScrollRect& NumberList(engine::GameObject& panel, const char* name, float x, const int (&numbers)[7],
                               const char* unit, TimeType_Enum type, float start) {
    // 240 wide and 3 × 96 = 288 high.
    const engine::Vector2 viewSize{kItemSize.x, kItemSize.y * kShownItems};
    engine::GameObject& list =
        Placed(panel, name, {.anchor = {0.5f, 0.5f}, .position = {x, kListY}, .size = viewSize});
    // 24 wider than the items, so the band shows 12 past them on each side. It takes no raycasts
    // and so does not get in the way of dragging.
    Fill(Placed(list, "Band", {.anchor = {0.5f, 0.5f}, .size = {kItemSize.x + 24, kItemSize.y}}),
         FocusArt::LilacPale)
        .SetRaycastTarget(false);
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    // One unit of scrolling moves one item.
    scroll.scrollSensitivity = kItemSize.y;

    engine::GameObject& viewport = Stretched(list, "Viewport");
    viewport.AddComponent<engine::RectMask2D>();
    // Invisible, but it takes drags that start between two numbers.
    Fill(viewport, {1, 1, 1, 0});
    engine::GameObject& content = engine::CreateUiObject(viewport, "Content");
    engine::RectTransform& contentRect = engine::RectOf(content);
    // Hangs from the viewport's top edge and has a fixed height of 9 × 96 = 864, seven numbers and
    // two blanks, so no size fitter is needed.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, kItemSize.y * 9});
    contentRect.SetAnchoredPosition({0, 0});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    // The items keep their own size and no spacing is set, so they lie exactly 96 apart. The snap
    // component is given that same distance.
    column.SetChildAlignment(engine::TextAnchor::UpperCenter);
    column.SetChildControlWidth(false);
    column.SetChildControlHeight(false);
    column.SetChildForceExpandWidth(false);
    column.SetChildForceExpandHeight(false);
    Item(content, 0, "");
    // numbers[i] goes into item i + 1, because item 0 is the blank: numbers[4] is "Text-5".
    for (int i = 0; i < 7; ++i) Item(content, i + 1, std::to_string(numbers[i]));
    Item(content, 8, "");
    scroll.SetViewport(&engine::RectOf(viewport));
    scroll.SetContent(&contentRect);

    // Anchored to the list's right edge and pushed out beyond it, as tall as the window. The name
    // carries the list's own, as in "Scrollbar_Minute".
    engine::GameObject& barObject =
        Placed(list, std::string("Scrollbar_") + name,
               {.anchor = {1, 0.5f}, .position = {kBarWidth + 20, 0}, .size = {kBarWidth, viewSize.y}});
    Fill(barObject, FocusArt::LilacPale);
    engine::GameObject& area = Stretched(barObject, "Sliding Area");
    engine::GameObject& handle = Stretched(area, "Handle");
    engine::Image& handleImage = Fill(handle, FocusArt::Lilac);
    auto& bar = barObject.AddComponent<engine::Scrollbar>();
    // Puts value 1 at the top, in step with the scroll view, where a vertical position of 1 is
    // also the top.
    bar.SetDirection(engine::Scrollbar::Direction::BottomToTop);
    bar.SetHandleRect(&engine::RectOf(handle));
    bar.SetTargetGraphic(&handleImage);
    // Lives on the bar's object but is given the content, whose items it works on, and the unit
    // that this list stands for.
    auto& highlight = barObject.AddComponent<TimeListItemHighlight>();
    highlight.Content = content;
    highlight.TimeType = type;
    scroll.SetVerticalScrollbar(&bar);
    // Set once the viewport, content and bar are attached, since the position is a share of the
    // travel between the first two.
    scroll.SetVerticalNormalizedPosition(start);
    auto& snap = list.AddComponent<TimeListSnap>();
    snap.List = scroll;
    // Must equal the real distance between items, or the list would come to rest between two
    // numbers.
    snap.itemHeight = kItemSize.y;

    // Stands further right than the bar, outside the list, so it does not scroll with the numbers.
    engine::GameObject& caption =
        Placed(list, "Unit", {.anchor = {1, 0.5f}, .position = {kBarWidth + 96, 0}, .size = {64, 96}});
    Label(caption, unit, 44, FocusArt::Ink, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    return scroll;
}

// Assembles the whole picker: a full-size root with its backdrop, then the panel with title, lists
// and buttons.
void BuildSelectTime(engine::GameObject& root, engine::Resources& resources) {
    engine::RectTransform& rootRect = engine::RectOf(root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));

    engine::GameObject& panel = Placed(root, "Panel", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(panel, resources, Art::Panel, Art::Cream);
    panel.AddComponent<Common::PopupAppear>().fromScale = 0.85f;
    // On the panel and not on the root, because closing shrinks the manager's own object and then
    // destroys its parent.
    auto& manager = panel.AddComponent<SelectTimeManager>();
    const engine::Ref<SelectTimeManager> owner(manager);

    engine::GameObject& bar =
        Placed(panel, "TitleBar", {.anchor = {0.5f, 1}, .size = {kPanelSize.x, kTitleBarHeight}});
    // The close cross covers the band's right end: the band without its right star.
    Fill(bar, resources, Art::TitleBarClosable, Art::Lilac).SetRaycastTarget(false);
    Label(Stretched(bar, "Title", {120, 120, 0, 8}), "专注多久？", 44, Art::OnLilac,
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);

    // The two lists are centred at −230 and 150. The shift of 40 to the left makes up for the bar
    // and unit that each carries on its right.
    engine::ScrollRect& minutes =
        NumberList(panel, "Minute", -kListX - 40, kMinutes, "分", TimeType_Enum::minutes, kStartMinutes);
    NumberList(panel, "Second", kListX - 40, kSeconds, "秒", TimeType_Enum::seconds, kStartSeconds);
    manager.ScrollRect_Minute = minutes;
    // content() gives a pointer, so it is tested before use and the reference stays empty without
    // one.
    manager.Content_Minute = minutes.content() ? &minutes.content()->gameObject() : nullptr;

    OBJScripts::SupperButton& start =
        FocusLook::ClickButton(panel, resources, "Button_Start", Art::ButtonPrimary, Art::Lilac, "开始",
                               {.anchor = {0.5f, 0}, .position = {0, 36}, .size = {360, 112}});
    start.onClick.AddListener(engine::Bind(owner, &SelectTimeManager::Button_Click_Start));
    start.gameObject().AddComponent<Common::PopupKeyboard>();
    OBJScripts::SupperButton& close =
        FocusLook::ClickButton(panel, resources, "Button_Close", Art::CloseIcon, Art::LilacDeep, "",
                               {.anchor = {1, 1}, .position = {26, 26}, .size = {96, 96}});
    // Shared by the close button and Escape. Using both in quick succession does no harm, as the
    // manager ignores calls once it is closing.
    const auto closePicker = engine::Bind(owner, &SelectTimeManager::Button_Click_Close);
    close.onClick.AddListener(closePicker);
    layer.onEscape = closePicker;
}

}  // namespace

// The builder keeps a pointer to resources, which must therefore outlive the registration. The
// second function supplies a root with a RectTransform, which BuildSelectTime needs from its first
// line.
void RegisterSelectTime(engine::Resources& resources) {
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        FocusPaths::SelectTime, [source](engine::GameObject& root) { BuildSelectTime(root, *source); },
        [] { return std::make_unique<engine::RectTransform>(); });
}

}  // namespace ScenesScripts::FocusClock
