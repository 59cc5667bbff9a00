/*
 * Builds the message, dialog, island and wait overlay templates in code and registers each under
 * the path PopupManager instantiates. Message and dialog both start from BuildPanel, which returns
 * pointers to the shared parts so that each builder can add its buttons and wire its own
 * controller. The island and the wait overlay are laid out separately. Texts left empty here are
 * filled through the controller's fields when a popup is shown. Child order matters throughout,
 * since later siblings are drawn on top.
 */
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/LoadingSpinner.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupContent.h"
#include "game/frame/popup/PopupDialogControler.h"
#include "game/frame/popup/PopupDynamicIsland.h"
#include "game/frame/popup/PopupKeyboard.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/frame/popup/PopupPaths.h"
#include "game/frame/popup/PopupTitleIcon.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace Common {

namespace {

using engine::Vector2;
using namespace TemplateKit;

constexpr Vector2 kPanelSize{960, 600};
constexpr float kTitleBarHeight = 112;
constexpr Vector2 kButtonSize{360, 112};
// The gap between the panel's bottom edge and its buttons; BuildPanel also uses it to keep the
// content clear of them.
constexpr float kButtonLift = 36;
constexpr ButtonLook kPrimaryButton{
    .picture = PopupArt::ButtonPrimary, .fallback = PopupArt::Lilac, .labelColor = PopupArt::OnLilac};
constexpr ButtonLook kSecondaryButton{
    .picture = PopupArt::ButtonSecondary, .fallback = PopupArt::Cream, .labelColor = PopupArt::Ink};

/// The parts of a message or dialog that both templates share.
struct PanelParts {
    // These pointers own nothing: the parts belong to the tree under the root and are valid only
    // as long as it is.
    PopupLayer* layer = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* titleBar = nullptr;
    engine::Text* title = nullptr;
    engine::Text* content = nullptr;
};

PanelParts BuildPanel(engine::GameObject& root, engine::Resources& resources) {
    // The backdrop takes every press that misses the panel, so nothing behind reacts.
    auto& layer = root.AddComponent<PopupLayer>();
    // Fill has to come first, because SetBackdrop takes the image's present colour as the dim to
    // show.
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), PopupArt::Dim));

    // Created after the backdrop, so the panel is drawn over it and gets the pointer first.
    engine::GameObject& panel = Placed(root, "MainPopup", {.anchor = {0.5f, 0.5f}, .size = kPanelSize});
    Fill(panel, resources, PopupArt::Panel, PopupArt::Cream);
    panel.AddComponent<PopupAppear>().fromScale = 0.85f;

    engine::GameObject& bar = engine::CreateUiObject(panel, "TitleBar");
    engine::RectTransform& barRect = engine::RectOf(bar);
    // Anchored to both top corners with no extra width, the bar is always as wide as the panel;
    // the pivot on its top edge makes its height of 112 grow downwards.
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.SetPivot({0.5f, 1});
    barRect.SetSizeDelta({0, kTitleBarHeight});
    barRect.SetAnchoredPosition({0, 0});
    Fill(bar, resources, PopupArt::TitleBar, PopupArt::Lilac).SetRaycastTarget(false);

    // Above the bar's own lip, clear of the stars at both of its ends.
    engine::Text& title = Label(Stretched(bar, "Title", {120, 120, 0, 8}), "", 44, PopupArt::OnLilac,
                                engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);

    engine::GameObject& iconObject =
        Placed(title.gameObject(), "TitleIcon", {.anchor = {0.5f, 0.5f}, .size = {72, 72}});
    engine::Image& icon = Fill(iconObject, engine::Color::White());
    icon.SetRaycastTarget(false);
    auto& titleIcon = bar.AddComponent<PopupTitleIcon>();
    titleIcon.Title = &title;
    titleIcon.Icon = &icon;
    // Looked up once because two kinds below share it. OptionalPicture can come back empty, so an
    // entry may carry only its colour.
    const auto error = OptionalPicture(resources, PopupArt::IconError);
    // The keys read error, fatal error, warning, notice and information.
    titleIcon.kinds = {
        {"错误", error, PopupArt::ErrorPink},
        {"致命错误", error, PopupArt::ErrorPink},
        {"警告", OptionalPicture(resources, PopupArt::IconWarning), PopupArt::WarningYellow},
        {"提示", OptionalPicture(resources, PopupArt::IconNotice), PopupArt::NoticeMint},
        {"信息", OptionalPicture(resources, PopupArt::IconInfo), PopupArt::InfoBlue},
    };

    // 36 + 112 = 148, so the content ends 168 above the panel's bottom. It starts 140 below the
    // top, which leaves 292 of the 600 for the text. Changing the panel, bar or button size moves
    // these limits.
    const float buttonsTop = kButtonLift + kButtonSize.y;
    engine::Text& content =
        Label(Stretched(panel, "Content", {72, 72, kTitleBarHeight + 28, buttonsTop + 20}), "", 34,
              PopupArt::Ink, engine::TextAnchor::MiddleCenter);
    // A long message shrinks from 34 down to 20 at the least to fit that space.
    content.SetResizeTextForBestFit(true);
    content.SetResizeTextSizes(20, 34);
    return {&layer, &panel, &bar, &title, &content};
}

/// The round cross over the panel's top-right corner; without its picture a drawn "×".
engine::Button& CloseCross(engine::GameObject& panel, engine::Resources& resources) {
    // The positive offset pushes the cross 26 units past the corner on both axes, so it overhangs
    // the panel.
    engine::GameObject& cross =
        Placed(panel, "Close", {.anchor = {1, 1}, .position = {26, 26}, .size = {96, 96}});
    auto picture = OptionalPicture(resources, PopupArt::CloseIcon);
    engine::Image& image = Fill(cross, PopupArt::LilacDeep);
    if (picture) {
        image.SetSprite(std::move(picture));
        // An image's colour tints its picture, so the lilac is replaced by white to show the
        // picture unchanged.
        image.SetColor(engine::Color::White());
    } else {
        Label(Stretched(cross, "Text"), "×", 60, engine::Color::White(), engine::TextAnchor::MiddleCenter);
    }
    auto& button = cross.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(button);
    return button;
}

void BuildMessage(engine::GameObject& root, engine::Resources& resources) {
    auto& controller = root.AddComponent<PopupMessageControler>();
    const PanelParts parts = BuildPanel(root, resources);
    engine::Button& ok =
        LabelledButton(*parts.panel, resources, "OKButton", "确定", kPrimaryButton,
                       {.anchor = {0.5f, 0}, .position = {0, kButtonLift}, .size = kButtonSize});
    engine::Button& cross = CloseCross(*parts.panel, resources);
    // The cross covers the title bar's right end: its star is left out there.
    if (auto bar = OptionalPicture(resources, PopupArt::TitleBarClosable))
        parts.titleBar->GetComponent<engine::Image>()->SetSprite(std::move(bar));

    controller.Title = parts.title;
    controller.Content = parts.content;
    controller.OKButton = &ok;
    controller.MainPopup = &engine::RectOf(*parts.panel);
    // A cross on a one-button message means the same as its OK, as in any message box;
    // so do Enter and Escape.
    const auto close = engine::Bind(engine::Ref(&controller), &PopupMessageControler::Close);
    // OK, the cross and Escape share one handler. Close returns early once it has begun, so
    // pressing several of them in a row still runs the action once.
    ok.onClick.AddListener(close);
    cross.onClick.AddListener(close);
    parts.layer->onEscape = close;
    ok.gameObject().AddComponent<PopupKeyboard>();
    // Without unlessActive both buttons would select themselves on opening. As it is, the cross
    // takes the keys only when PopMessage has hidden OK for want of an action.
    cross.gameObject().AddComponent<PopupKeyboard>().unlessActive = &ok.gameObject();
}

void BuildDialog(engine::GameObject& root, engine::Resources& resources) {
    auto& controller = root.AddComponent<PopupDialogControler>();
    const PanelParts parts = BuildPanel(root, resources);
    // The centres lie at -200 and 200 and each button is 360 wide, so they cover -380 to -20 and
    // 20 to 380: a gap of 40 between them and 100 to each side of the 960 panel.
    engine::Button& cancel =
        LabelledButton(*parts.panel, resources, "CancelButton", "取消", kSecondaryButton,
                       {.anchor = {0.5f, 0}, .position = {-200, kButtonLift}, .size = kButtonSize});
    engine::Button& ok =
        LabelledButton(*parts.panel, resources, "OKButton", "确定", kPrimaryButton,
                       {.anchor = {0.5f, 0}, .position = {200, kButtonLift}, .size = kButtonSize});

    controller.Title = parts.title;
    controller.Content = parts.content;
    controller.OKButton = &ok;
    controller.CancelButton = &cancel;
    controller.MainPopup = &engine::RectOf(*parts.panel);
    // Bound first, so the dialog closes even when the caller's action fails.
    const auto close = engine::Bind(engine::Ref(&controller), &PopupDialogControler::Close);
    ok.onClick.AddListener(close);
    cancel.onClick.AddListener(close);
    // Enter confirms, Escape cancels, as the buttons would.
    ok.gameObject().AddComponent<PopupKeyboard>();
    // Escape presses the button instead of calling Close directly, so the caller's cancel action,
    // which PopDialog adds as a listener, runs as well.
    parts.layer->onEscape = engine::Bind(engine::Ref(&cancel), &engine::Button::Press);
}

void BuildDynamicIsland(engine::GameObject& root, engine::Resources& resources) {
    // A notice never takes the pointer.
    root.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    // The island gets no PopupLayer, so it takes no part in the Escape order or in the dimming of
    // the popups.
    engine::GameObject& holder = Stretched(root, "DynamicIsland");

    engine::GameObject& pill =
        Placed(holder, "MainPopup", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {760, 128}});
    Fill(pill, resources, PopupArt::IslandPill, PopupArt::IslandFill).SetRaycastTarget(false);
    auto& appear = pill.AddComponent<PopupAppear>();
    // The offset is added to the resting place: -36 + 156 = 120, the height the closing slide ends
    // at. Moving the pill means changing this value too.
    appear.fromOffset = {0, 156};  // from the slide-out place of the close
    appear.seconds = 0.35f;
    auto& row = pill.AddComponent<engine::HorizontalLayoutGroup>();
    // The pill is 128 high, and 16 above and below leave 96, the preferred height of both the icon
    // and the texts.
    row.SetPadding({16, 48, 16, 16});
    row.SetSpacing(24);
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    // With forced expansion off, spare width goes by flexible width alone: the icon has 0 and
    // keeps its 96, the texts have 1 and take the rest. When the icon element is removed, the
    // texts widen into its place.
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);

    engine::GameObject& iconObject = engine::CreateUiObject(pill, "ICON");
    engine::Image& icon = iconObject.AddComponent<engine::Image>();
    icon.SetRaycastTarget(false);
    // A picture that is not square is fitted inside the 96 by 96 area instead of being stretched.
    icon.SetPreserveAspect(true);
    auto& iconSize = iconObject.AddComponent<engine::LayoutElement>();
    iconSize.SetPreferredWidth(96);
    iconSize.SetPreferredHeight(96);
    iconSize.SetFlexibleWidth(0);

    engine::GameObject& texts = engine::CreateUiObject(pill, "Texts");
    auto& textsSize = texts.AddComponent<engine::LayoutElement>();
    textsSize.SetPreferredHeight(96);
    textsSize.SetFlexibleWidth(1);

    engine::GameObject& titleObject = engine::CreateUiObject(texts, "Title");
    // The title fills the upper half of the texts and the content the lower half, 48 each at the
    // preferred height. The zero size delta keeps both exactly on their anchors.
    engine::RectOf(titleObject).SetAnchors({0, 0.5f}, {1, 1});
    engine::RectOf(titleObject).SetSizeDelta({0, 0});
    engine::Text& title = Label(titleObject, "", 34, engine::Color::White(), engine::TextAnchor::MiddleLeft);
    title.SetFontStyle(engine::FontStyle::Bold);
    title.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);

    engine::GameObject& contentObject = engine::CreateUiObject(texts, "Content");
    engine::RectOf(contentObject).SetAnchors({0, 0}, {1, 0.5f});
    engine::RectOf(contentObject).SetSizeDelta({0, 0});
    engine::Text& content = Label(contentObject, "", 28, {1, 1, 1, 0.85f}, engine::TextAnchor::MiddleLeft);
    content.SetResizeTextForBestFit(true);
    content.SetResizeTextSizes(16, 28);

    // The controller's fields point at the parts built above, so it has to be added once they
    // exist. PopDynamicIsland writes the texts through Title and Content.
    auto& island = holder.AddComponent<PopupDynamicIsland>();
    island.Title = &title;
    island.Content = &content;
    island.Image_ICON = &icon;
    island.MainPopup = &engine::RectOf(pill);
}

void BuildWaitLoading(engine::GameObject& root, engine::Resources& resources) {
    // It waits for the app, not for the player: Escape does not take it away.
    root.AddComponent<PopupLayer>().SetBackdrop(
        Fill(Stretched(root, "Backdrop"), resources, PopupArt::WaitDim, PopupArt::Dim));

    engine::GameObject& card = Placed(root, "Box", {.anchor = {0.5f, 0.5f}, .size = {560, 320}});
    Fill(card, resources, PopupArt::WaitCard, PopupArt::Cream);
    card.AddComponent<PopupAppear>().fromScale = 0.9f;

    // With the pivot moved to the centre, the position is that of the centre: 104 below the card's
    // top, so the 160 square spans from 24 to 184 below it.
    engine::GameObject& spinner =
        Placed(card, "Spinner", {.anchor = {0.5f, 1}, .position = {0, -104}, .size = {160, 160}});
    engine::RectOf(spinner).SetPivot({0.5f, 0.5f});  // turns about its centre
    Fill(spinner, resources, PopupArt::WaitSpinner, PopupArt::Lilac).SetRaycastTarget(false);
    spinner.AddComponent<LoadingSpinner>();

    // The lower-case name is what ShowLoading::SetTitle searches for; under another name the label
    // would keep its default text, "please wait", whatever title is given.
    Label(
        Placed(card, "title", {.anchor = {0.5f, 0}, .position = {0, 10 + PopupArt::Lip}, .size = {520, 100}}),
        "请稍候", 36, PopupArt::Ink, engine::TextAnchor::MiddleCenter);
}

}  // namespace

// Has to run before the first popup is requested, since instantiating an unregistered path raises
// an EngineError.
void RegisterPopupContent(engine::Engine& engine) {
    engine::Resources& resources = engine.resources();
    // Message, dialog and wait overlay share one sorting order, so their place in the hierarchy
    // decides which of them is on top, for drawing and for Escape alike. The island has an order
    // of its own.
    RegisterWindowTemplate(resources, PopupPaths::Message, PopupArt::PopupSortingOrder, BuildMessage);
    RegisterWindowTemplate(resources, PopupPaths::Dialog, PopupArt::PopupSortingOrder, BuildDialog);
    RegisterWindowTemplate(resources, PopupPaths::DynamicIsland, PopupArt::IslandSortingOrder,
                           BuildDynamicIsland);
    RegisterWindowTemplate(resources, PopupPaths::WaitLoading, PopupArt::PopupSortingOrder, BuildWaitLoading);
}

}  // namespace Common
