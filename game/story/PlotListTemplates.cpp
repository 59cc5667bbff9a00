/*
 * Builds the three templates of the plot list in code: the scroll area, one item, and the start
 * panel. Registration hands the builders to the resource registry, and each builder assembles its
 * objects first and then gives the controller references to the parts it works with. The list's
 * content object carries PlotListManager, which instantiates the item template under itself, so
 * the layout set up here decides where items land. Button presses are bound to methods of the
 * controller on the same template's root.
 */
#include "game/story/PlotListTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frame/AppAudio.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupKeyboard.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotItemController.h"
#include "game/story/PlotListArt.h"
#include "game/story/PlotListManager.h"
#include "game/story/StoryContent.h"
#include "game/story/StoryPaths.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/SupperButton.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::GalPlot {

namespace {

using engine::Vector2;
using namespace TemplateKit;
namespace Art = Common::PopupArt;

// The height is one item plus the row's vertical padding: 440 + 20 + 20 = 480. In the width, three
// items and their gaps end at 40 + 3 * 400 + 2 * 40 = 1320, and the fourth starts at 1360, so it
// shows only in part and hints at more.
constexpr Vector2 kListSize{1680, 480};
constexpr Vector2 kItemSize = PlotListArt::ItemSize;
constexpr float kItemGap = 40;
constexpr Vector2 kItemPictureSize{360, 240};
constexpr Vector2 kPanelSize = PlotListArt::PanelSize;
constexpr engine::Color kPicturePlaceholder{0xED / 255.0f, 0xE3 / 255.0f, 0xFB / 255.0f, 1};  // lilac pale

/// A button that clicks audibly and answers the pointer, as every button of the app does.
OBJScripts::SupperButton& SoundButton(engine::GameObject& object) {
    auto& click = object.AddComponent<engine::AudioSource>();
    // Without this the click would sound as soon as the button appears instead of on a press.
    click.SetPlayOnAwake(false);
    GameManager::AppAudio::Route(click, GameManager::AppAudio::Channel::Effect);
    auto& button = object.AddComponent<OBJScripts::SupperButton>();
    OBJScripts::HoverHighlight::Give(button);
    return button;
}

// Builds one item with the button and its controller on the root. The controller's picture and
// title are filled in per plot by PlotListManager::AddItem, so the template leaves the title empty
// and the picture a plain placeholder.
void BuildItem(engine::GameObject& root, engine::Resources& resources) {
    engine::RectOf(root).SetSizeDelta(kItemSize);
    Fill(root, resources, PlotListArt::ItemFrame, Art::Cream);
    auto& button = SoundButton(root);
    auto& controller = root.AddComponent<PlotItemController>();

    engine::GameObject& pictureObject =
        Placed(root, "PlotImg", {.anchor = {0.5f, 1}, .position = {0, -24}, .size = kItemPictureSize});
    engine::Image& picture = Fill(pictureObject, kPicturePlaceholder);
    picture.SetPreserveAspect(true);
    // The picture and the marks on it take no raycasts, so a press there reaches the frame on the
    // root, which carries the button.
    picture.SetRaycastTarget(false);

    // Over the picture while the plot is locked: a plum veil and the lock.
    engine::GameObject& locked = Stretched(pictureObject, "Locked");
    Fill(locked, {Art::Ink.r, Art::Ink.g, Art::Ink.b, 0.45f}).SetRaycastTarget(false);
    engine::GameObject& lockObject =
        Placed(locked, "LockIcon", {.anchor = {0.5f, 0.5f}, .size = PlotListArt::LockSize});
    Fill(lockObject, resources, PlotListArt::LockMark, Art::Cream).SetRaycastTarget(false);
    // Hidden in the template, as is the done mark below; the controller receives references to
    // both, so an item starts with neither showing.
    locked.SetActive(false);

    // On the picture's top right corner once the plot is finished.
    engine::GameObject& done =
        Placed(pictureObject, "DoneMark", {.anchor = {1, 1}, .position = {-10, -10}, .size = {150, 52}});
    Fill(done, Art::NoticeMint).SetRaycastTarget(false);
    Label(Stretched(done, "Text"), "已完成", 30, Art::Ink, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    done.SetActive(false);

    engine::GameObject& titleObject =
        Placed(root, "PlotText",
               {.anchor = {0.5f, 0}, .position = {0, 20 + Art::Lip}, .size = {kItemSize.x - 40, 136}});
    engine::Text& title = Label(titleObject, "", 38, Art::Ink, engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);
    // Long titles shrink from 38 down to 22 to stay inside the 360 by 136 box.
    title.SetResizeTextForBestFit(true);
    title.SetResizeTextSizes(22, 38);

    controller.PlotImg = picture;
    controller.PlotText = title;
    controller.LockMark = locked;
    controller.DoneMark = done;
    button.onClick.AddListener(
        engine::Bind(engine::Ref(&controller), &PlotItemController::Button_Click_Select));
}

// Builds the start panel: a veil over the whole canvas, and on it a panel with the picture on the
// left, the texts on the right and the two buttons. Title, description and picture start blank and
// are reached through the references handed to the starter at the end.
void BuildStartPanel(engine::GameObject& root, engine::Resources& resources) {
    auto& starter = root.AddComponent<PlotIStartterManager>();
    // The veil keeps the list below from taking presses while a panel is open.
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));

    // Created after the backdrop so that it is drawn over the veil, not under it.
    engine::GameObject& panel = Placed(root, "Panel", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(panel, resources, PlotListArt::InfoPanel, Art::Cream);
    panel.AddComponent<Common::PopupAppear>().fromScale = 0.85f;

    engine::GameObject& frame =
        Placed(panel, "PictureFrame",
               {.anchor = {0, 0.5f}, .position = {50, 20}, .size = PlotListArt::PictureFrameSize});
    Fill(frame, resources, PlotListArt::PictureFrame, Art::Lilac).SetRaycastTarget(false);
    // Insets of 14 on each side leave the picture 592 by 392 inside the 620 by 420 frame.
    engine::GameObject& pictureObject = Stretched(frame, "PlotImg", {14, 14, 14, 14});
    engine::Image& picture = Fill(pictureObject, kPicturePlaceholder);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);

    // The text column spans x = 700 to 1220 on the 1280 wide panel (60 from the right edge), 30
    // clear of the picture frame, which ends at 50 + 620 = 670. The start button, 360 wide and 140
    // from the edge, is centred under it at x = 960. Changing this width means moving the button
    // too.
    constexpr float kColumnWidth = 520;
    engine::Text& title =
        Label(Placed(panel, "Title", {.anchor = {1, 1}, .position = {-60, -70}, .size = {kColumnWidth, 110}}),
              "", 54, Art::Ink, engine::TextAnchor::MiddleLeft);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetResizeTextForBestFit(true);
    title.SetResizeTextSizes(28, 54);
    engine::Text& description =
        Label(Placed(panel, "Description",
                     {.anchor = {1, 1}, .position = {-60, -196}, .size = {kColumnWidth, 300}}),
              "", 32, Art::Ink, engine::TextAnchor::UpperLeft);
    description.SetResizeTextForBestFit(true);
    description.SetResizeTextSizes(20, 32);

    engine::GameObject& startObject =
        Placed(panel, "StartButton", {.anchor = {1, 0}, .position = {-140, 60}, .size = {360, 112}});
    Fill(startObject, resources, Art::ButtonPrimary, Art::Lilac);
    auto& start = SoundButton(startObject);
    Label(Stretched(startObject, "Text", {0, 0, 3, 3 + Art::Lip}), "开始", 40, Art::OnLilac,
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);

    engine::GameObject& closeObject =
        Placed(panel, "CloseButton", {.anchor = {1, 1}, .position = {26, 26}, .size = {96, 96}});
    Fill(closeObject, resources, Art::CloseIcon, Art::LilacDeep);
    auto& close = SoundButton(closeObject);

    starter.Title = title;
    starter.Description = description;
    starter.PlotImg = picture;
    starter.Panel = &engine::RectOf(panel);
    const engine::Ref<PlotIStartterManager> owner(&starter);
    start.onClick.AddListener(engine::Bind(owner, &PlotIStartterManager::Button_Click_Start));
    // One callback serves both the close button and Escape, so the two ways of closing cannot
    // drift apart.
    const auto closePanel = engine::Bind(owner, &PlotIStartterManager::Button_Click_Close);
    close.onClick.AddListener(closePanel);
    // Enter starts, Escape closes.
    startObject.AddComponent<Common::PopupKeyboard>();
    layer.onEscape = closePanel;
}

// Builds the scroll area as root, viewport and content. The viewport clips, the content moves
// inside it, and the content's width follows the items that PlotListManager adds.
void BuildList(engine::GameObject& root) {
    engine::RectTransform& rect = engine::RectOf(root);
    rect.SetSizeDelta(kListSize);
    auto& scroll = root.AddComponent<engine::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    // Half an item a notch: two notches bring the next episode into view.
    scroll.scrollSensitivity = (kItemSize.x + kItemGap) / 2;

    engine::GameObject& viewport = Stretched(root, "Viewport");
    viewport.AddComponent<engine::RectMask2D>();
    // Invisible, but it takes drags that start between two items.
    Fill(viewport, {1, 1, 1, 0});

    engine::GameObject& content = engine::CreateUiObject(viewport, "Content");
    engine::RectTransform& contentRect = engine::RectOf(content);
    // Anchored to the viewport's left edge and stretched over its height. With the pivot at x = 0,
    // the content grows to the right as items are added, and the first item stays at the left
    // edge.
    contentRect.SetAnchors({0, 0}, {0, 1});
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({0, 0});
    contentRect.SetAnchoredPosition({0, 0});
    auto& row = content.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({40, 40, 20, 20});
    row.SetSpacing(kItemGap);
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // The row only positions its children: with control and expansion off, items keep their own
    // 400 by 440 and are not stretched to fill the area.
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    // Sets the content width from padding, items and gaps. Three items need 80 + 1200 + 80 = 1360
    // and fit into 1680; four need 80 + 1600 + 120 = 1800 and have to scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetHorizontalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    // Has to sit on the object with the layout group, because the manager creates items as
    // children of its own transform.
    content.AddComponent<PlotListManager>();

    scroll.SetViewport(&engine::RectOf(viewport));
    scroll.SetContent(&contentRect);
}

// Gives a template root a RectTransform, which the item and list builders need as soon as they
// size the root through RectOf.
std::unique_ptr<engine::Transform> UiRoot() { return std::make_unique<engine::RectTransform>(); }

}  // namespace

void RegisterPlotListTemplates(engine::Resources& resources) {
    // The item builder keeps this pointer to load its pictures, so the registry has to live as
    // long as the template can be built. The list builder loads no pictures and needs none.
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        StoryPaths::StageList, [source](engine::GameObject& root) { BuildItem(root, *source); }, UiRoot);
    RegisterWindowTemplate(resources, StoryPaths::PlotInfoCanvas, PlotListArt::StartPanelSortingOrder,
                           BuildStartPanel);
    resources.RegisterTemplate(StoryPaths::PlotList, BuildList, UiRoot);
}

}  // namespace ScenesScripts::GalPlot
