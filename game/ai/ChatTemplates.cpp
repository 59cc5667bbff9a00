// The chat screen and its two bubbles. The screen's panel stands at the right of the window, so she
// stays in view in the room beside it; its list scrolls and keeps the newest bubble in view.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Bind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ai/AIChatBubble.h"
#include "game/ai/AIChatPaths.h"
#include "game/ai/ChatArt.h"
#include "game/ai/ChatContent.h"
#include "game/ai/ImManager.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/lobby/LobbyPaths.h"
#include "game/ui/HoverHighlight.h"
#include "game/ui/TemplateKit.h"

namespace AI {

namespace {

using namespace TemplateKit;
namespace Art = ChatArt;

// Over the lobby's interface and its menus, below every popup.
constexpr int kSortingOrder = 950;
// The gap to the right of the panel: its left side stands at −(860 + 40) = −900 from the canvas's
// right edge, so its right side ends at −40.
constexpr float kPanelMargin = 40;
constexpr int kTextSize = 34;
// A bubble grows to this width, then its text wraps.
constexpr float kMostBubbleWidth = 560;
// ChatBubbleWidth adds the horizontal sum, 26 + 26 = 52, to the measured text, so the layout group
// and the width must both take their padding from this value.
constexpr engine::RectOffset kBubblePadding{26, 26, 18, 22};
constexpr float kFaceSize = 88;

// The position runs from the anchor to the given pivot, which is set once Placed has made the
// object.
engine::GameObject& Anchored(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object =
        Placed(parent, std::move(name), {.anchor = anchor, .position = position, .size = size});
    engine::RectOf(object).SetPivot(pivot);
    return object;
}

// Nests a scroll view, a masked viewport and a growing column. The hint hangs on the view beside
// the viewport, not in the column: ImManager shows it while the column has no children, so a hint
// inside would count as a bubble and hide itself.
void BuildList(engine::GameObject& panel, ImManager& manager) {
    engine::GameObject& view =
        Stretched(panel, "ChatList", {Art::ListLeft, Art::ListRight, Art::ListTop, Art::ListBottom});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::GameObject& viewport = Stretched(view, "Viewport", {6, 6, 6, 6});
    Fill(viewport, {1, 1, 1, 0});
    viewport.AddComponent<engine::RectMask2D>();

    engine::GameObject& content = engine::CreateUiObject(viewport, "BackContent");
    engine::RectTransform& contentRect = engine::RectOf(content);
    // Held to the viewport's top edge at full width with its pivot on top, so added height extends
    // downwards.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({12, 12, 20, 24});
    column.SetSpacing(22);
    column.SetChildControlWidth(true);
    column.SetChildControlHeight(true);
    // Each row spans the whole column, which lets BuildBubble push its bubble to the left or the
    // right; heights stay what the rows ask for.
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    // Makes the column as tall as its rows; without it the height would stay at the size delta of
    // 0 and leave nothing to scroll.
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll.SetViewport(&engine::RectOf(viewport));
    scroll.SetContent(&contentRect);

    engine::Text& hint = Label(Stretched(view, "Hint", {60, 60, 0, 0}),
                               "想和薇尔琪聊些什么呢？\n在下面写下来，按回车或“发送”。", kTextSize, Art::Ink,
                               engine::TextAnchor::MiddleCenter);
    hint.SetLineSpacing(1.3f);

    // ImManager::Awake uses none of these references, so they may be set after the component was
    // added.
    manager.BackContent = contentRect;
    manager.ChatScroll = scroll;
    manager.Hint = hint.gameObject();
    scroll.scrollSensitivity = 60;
}

// The bar is only a picture, and the field lies over it with a clear background. The bar spans x =
// 28 to 628 and the field 48 to 608, which leaves 20 units at either end.
void BuildInputRow(engine::GameObject& panel, engine::Resources& resources, ImManager& manager) {
    const engine::Ref<ImManager> chat(manager);
    engine::GameObject& back = Anchored(panel, "InputBack", {0, 0}, {0, 0}, {Art::ListLeft, 36}, {600, 96});
    Fill(back, resources, Art::InputBar, Art::LilacPale).SetRaycastTarget(false);

    engine::ControlStyle style;
    style.fontSize = kTextSize;
    style.textColor = Art::Ink;
    style.background = {1, 1, 1, 0};
    engine::InputField& input = engine::DefaultControls::CreateInputField(panel, "InputField_ChatInfo",
                                                                          "说点什么吧……", {560, 96}, style);
    engine::RectTransform& inputRect = engine::RectOf(input.gameObject());
    inputRect.SetAnchors({0, 0}, {0, 0});
    inputRect.SetPivot({0, 0});
    inputRect.SetAnchoredPosition({Art::ListLeft + 20, 36});
    input.SetCharacterLimit(200);
    // Enter in the field sends, as the button does.
    const auto send = engine::Bind(chat, &ImManager::Button_Click_Send);
    // The submitted text is ignored because ImManager::Send reads the field itself; Enter and the
    // button thus share one path and its check for an exchange under way.
    input.onSubmit.AddListener([send](const std::string&) { send(); });

    engine::Button& button = LabelledButton(
        panel, resources, "Button_Send", "发送",
        {.picture = Art::SendButton, .fallback = Art::Lilac, .labelColor = Common::PopupArt::OnLilac},
        {.anchor = {1, 0}, .position = {-Art::ListRight, 36}, .size = {184, 96}});
    button.onClick.AddListener(send);

    manager.InputField_ChatInfo = input;
}

// Adds the manager first, since the escape, close and send handlers bind a reference to it, then
// fills in its references as the parts are built.
void BuildChatCanvas(engine::GameObject& root, engine::Resources& resources) {
    auto& manager = root.AddComponent<ImManager>();
    const engine::Ref<ImManager> chat(manager);
    auto& layer = root.AddComponent<Common::PopupLayer>();
    // A light veil only: she stays in view beside the panel.
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), {Art::Ink.r, Art::Ink.g, Art::Ink.b, 0.25f}));
    layer.onEscape = engine::Bind(chat, &ImManager::Button_Click_Close);

    // Anchored at the right edge by its left side: closing slides it to (−500, 0), out to the right.
    engine::GameObject& panel = Anchored(root, "Popup", {1, 0.5f}, {0, 0.5f},
                                         {-(Art::PanelSize.x + kPanelMargin), 0}, Art::PanelSize);
    Fill(panel, resources, Art::Panel, Art::Cream);
    // Button_Click_Close fades this group. At the slide's end, −500, the panel still reaches 500
    // units into the canvas, so the movement alone would not hide it.
    panel.AddComponent<engine::CanvasGroup>();

    engine::GameObject& band = engine::CreateUiObject(panel, "TitleBar");
    engine::RectTransform& bandRect = engine::RectOf(band);
    bandRect.SetAnchors({0, 1}, {1, 1});
    bandRect.SetPivot({0.5f, 1});
    // The anchors already span the panel's width, so the 0 adds nothing to it and only the height
    // counts.
    bandRect.SetSizeDelta({0, Art::Band});
    Label(Stretched(band, "Title", {0, 0, 0, 6}), "和薇尔琪聊天", 46, Art::Ink,
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);

    // The centre lies 52 units below the panel's top, half of the 104-unit band, so the cross sits
    // in the band's middle.
    engine::GameObject& crossObject =
        Anchored(panel, "Button_Close", {1, 1}, {0.5f, 0.5f}, {-56, -52}, {84, 84});
    Fill(crossObject, resources, Common::PopupArt::CloseIcon, Art::LilacDeep);
    engine::Button& cross = crossObject.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(cross);
    cross.onClick.AddListener(engine::Bind(chat, &ImManager::Button_Click_Close));

    BuildList(panel, manager);
    BuildInputRow(panel, resources, manager);
    manager.Popup = engine::RectOf(panel);
}

// One bubble in its row: her face and a white bubble on the left, or the player's lilac bubble on
// the right; the text wraps at kMostBubbleWidth.
void BuildBubble(engine::GameObject& root, engine::Resources& resources, bool hers) {
    auto& row = root.AddComponent<engine::HorizontalLayoutGroup>();
    // The 110 units keep the side opposite the speaker clear. On the player's side, 18 plus the
    // column's own 12 make 30 units, room for the 28-unit tail that stands outside the bubble.
    row.SetPadding(hers ? engine::RectOffset{0, 110, 0, 0} : engine::RectOffset{110, 18, 0, 0});
    row.SetSpacing(22);
    row.SetChildAlignment(hers ? engine::TextAnchor::UpperLeft : engine::TextAnchor::UpperRight);
    row.SetChildControlWidth(true);
    row.SetChildControlHeight(true);
    // Spare width stays empty instead of widening the bubble, and the child alignment decides on
    // which side it is left.
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);

    if (hers) {
        engine::GameObject& face = engine::CreateUiObject(root, "Face");
        Fill(face, resources, Art::VelkieFace, Art::Lilac).SetRaycastTarget(false);
        auto& size = face.AddComponent<engine::LayoutElement>();
        // Minimum and preferred size are equal, so a long answer beside the face cannot squeeze
        // it.
        size.SetMinWidth(kFaceSize);
        size.SetPreferredWidth(kFaceSize);
        size.SetMinHeight(kFaceSize);
        size.SetPreferredHeight(kFaceSize);
    }

    engine::GameObject& bubble = engine::CreateUiObject(root, "Bubble");
    Fill(bubble, hers ? Art::HerBubble : Art::MyBubble).SetRaycastTarget(false);
    auto& inside = bubble.AddComponent<engine::VerticalLayoutGroup>();
    inside.SetPadding(kBubblePadding);
    // The text gets the bubble's inner width, wraps there, and its resulting height makes the
    // bubble and its row taller.
    inside.SetChildControlWidth(true);
    inside.SetChildControlHeight(true);
    inside.SetChildForceExpandWidth(true);
    inside.SetChildForceExpandHeight(false);

    // Anchor and pivot are opposite upper corners, so the tail touches the bubble's top corner
    // from outside: to the left of hers, to the right of the player's.
    engine::GameObject& tail =
        Anchored(bubble, "Tail", hers ? engine::Vector2{0, 1} : engine::Vector2{1, 1},
                 hers ? engine::Vector2{1, 1} : engine::Vector2{0, 1}, {0, 0}, {28, 28});
    // Otherwise the bubble's vertical group would stack the tail above the text as another line.
    tail.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    Fill(tail, resources, hers ? Art::TailVelkie : Art::TailMe, hers ? Art::HerBubble : Art::MyBubble)
        .SetRaycastTarget(false);

    engine::GameObject& contentObject = engine::CreateUiObject(bubble, "Content");
    engine::Text& content = Label(contentObject, "", kTextSize, Art::Ink, engine::TextAnchor::UpperLeft);
    content.SetLineSpacing(1.2f);
    content.SetVerticalOverflow(engine::VerticalWrapMode::Overflow);

    // Caps the width the text asks for. A text measured at 300.4 gives 301 + 1 + 52 = 354; one
    // measured at 700 gives 753 and is held at 560, leaving 508 for the wrapped lines.
    auto& width = bubble.AddComponent<ChatBubbleWidth>();
    width.text = content;
    width.mostWidth = kMostBubbleWidth;
    width.padding = kBubblePadding.horizontal();

    // This must sit on the template's root: AddBubble in ImManager.cpp looks for it there and
    // raises when it is absent.
    root.AddComponent<AIChatBubble>().Content = content;
}

// RegisterBubble takes a plain function pointer without a side argument, so each side has its own
// function.
void BuildMyBubble(engine::GameObject& root, engine::Resources& resources) {
    BuildBubble(root, resources, false);
}
void BuildHerBubble(engine::GameObject& root, engine::Resources& resources) {
    BuildBubble(root, resources, true);
}

void RegisterBubble(engine::Resources& resources, const char* path,
                    void (*build)(engine::GameObject&, engine::Resources&)) {
    // The build function is kept and run later, so it holds a pointer to the registry, which must
    // still exist whenever a bubble is instantiated.
    engine::Resources* source = &resources;
    resources.RegisterTemplate(
        path, [source, build](engine::GameObject& root) { build(root, *source); },
        [] { return std::make_unique<engine::RectTransform>(); });
}

}  // namespace

// The screen goes through the window registration with its sorting order, while the bubbles are
// bare rows without a canvas, meant to be instantiated under the screen's list.
void RegisterChatTemplates(engine::Resources& resources) {
    RegisterWindowTemplate(resources, ScenesScripts::Lobby::LobbyPaths::AIChatCanvas, kSortingOrder,
                           BuildChatCanvas);
    RegisterBubble(resources, AIChatPaths::List_Me, BuildMyBubble);
    RegisterBubble(resources, AIChatPaths::List_Velkie, BuildHerBubble);
}

}  // namespace AI
