/*
 * Builds the play-instructions window: a dimmed backdrop, a card with a header band, a scrolling
 * text and one OK button. The registration function at the end passes the builder on under the
 * popup's path; the builder adds the controller, layer and keyboard components to the objects it
 * makes and then links them to the parts. The button's click and the layer's escape hook share one
 * handler, which stores the read mark and then closes the popup.
 */
#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/account/PlayInstructionsText.h"
#include "game/account/StartScreenContent.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupKeyboard.h"
#include "game/frame/popup/PopupLayer.h"
#include "game/frame/popup/PopupMessageControler.h"
#include "game/ui/TemplateKit.h"

namespace GameManager {
namespace {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

// The heights depend on each other: header 120, text area 540, button 112 and the button's offset
// of 36 add up to 808, which leaves 52 of the card's 860 for the gaps. Enlarging one part means
// checking the others.
constexpr engine::Vector2 kCardSize{1280, 860};
constexpr float kHeaderHeight = 120;
constexpr engine::Vector2 kTextAreaSize{1140, 540};
constexpr engine::Vector2 kButtonSize{360, 112};
// Stored by the OK button through the message popup's settings hook.
constexpr const char* kReadMark = "UserInfo_IsReadInstructions_True";

// Returns the label rather than the scroll view, because the controller needs the text itself as
// its content.
engine::Text& TextArea(engine::GameObject& card) {
    engine::ControlStyle style;
    style.background = {1, 1, 1, 0.55f};
    style.handle = {Art::Lilac.r, Art::Lilac.g, Art::Lilac.b, 0.35f};
    engine::ScrollRect& scroll =
        engine::DefaultControls::CreateScrollView(card, "Instructions", kTextAreaSize, true, style);
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    engine::RectOf(scroll.gameObject()).SetAnchoredPosition({0, 10});
    // Both the bar and its handle are looked up with a check; if either is absent, the translucent
    // handle colour of the style simply stays.
    if (engine::Scrollbar* bar = scroll.verticalScrollbar()) {
        if (auto* handle = bar->gameObject().FindDescendant("Sliding Area/Handle"))
            handle->GetComponent<engine::Image>()->SetColor(Art::LilacDeep);
    }
    // The text sits on the scroll content itself, which grows to the text's height.
    engine::GameObject& content = scroll.content()->gameObject();
    engine::Text& text = Label(content, kPlayInstructions, 32, Art::Ink, engine::TextAnchor::UpperLeft);
    text.SetLineSpacing(1.15f);
    content.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    ScrollByLines(scroll, text);
    // The width is 40 less than the span of the anchors, and the shift of 20 belongs to the same
    // margin, so change the two together. The height of 0 is no fixed size: the fitter added above
    // takes it from the text's preferred height.
    engine::RectOf(content).SetSizeDelta({-40, 0});
    engine::RectOf(content).SetAnchoredPosition({20, 0});
    return text;
}

void BuildPlayInstructions(engine::GameObject& root, engine::Resources& resources) {
    auto& controller = root.AddComponent<Common::PopupMessageControler>();
    // The backdrop takes every press that misses the card, so the start screen waits.
    auto& layer = root.AddComponent<Common::PopupLayer>();
    layer.SetBackdrop(Fill(Stretched(root, "Backdrop"), Art::Dim));

    engine::GameObject& card = Placed(root, "MainPopup", {.anchor = {0.5f, 0.5f}, .size = kCardSize});
    // A null sprite means the card has no picture and shows the plain cream fill. The result is
    // kept because the header further down has to know which of the two cards it sits on.
    const bool drawnCard =
        Fill(card, resources, StartScreenPaths::InstructionsCard, Art::Cream).sprite() != nullptr;
    card.AddComponent<Common::PopupAppear>().fromScale = 0.85f;

    // Made for both kinds of card, since the title needs it as its parent; only its lilac fill
    // depends on the card.
    engine::GameObject& header =
        Placed(card, "TitleBar", {.anchor = {0.5f, 1}, .size = {kCardSize.x, kHeaderHeight}});
    // The card's picture has its lilac header band; a plain card gets one here.
    if (!drawnCard) Fill(header, Art::Lilac).SetRaycastTarget(false);
    engine::Text& title = Label(Stretched(header, "Title", {0, 0, 0, 8}), "玩法说明", 48,
                                engine::Color::White(), engine::TextAnchor::MiddleCenter);
    title.SetFontStyle(engine::FontStyle::Bold);

    engine::Text& text = TextArea(card);
    engine::Button& ok = LabelledButton(
        card, resources, "OKButton", "我知道了",
        {.picture = Art::ButtonPrimary, .fallback = Art::Lilac, .labelColor = engine::Color::White()},
        {.anchor = {0.5f, 0}, .position = {0, 36}, .size = kButtonSize});

    // The controller was added to the root first, so its references can be filled only here, once
    // the parts exist.
    controller.Title = &title;
    controller.Content = &text;
    controller.OKButton = &ok;
    controller.MainPopup = &engine::RectOf(card);
    // The handler is kept by the button and the layer, so it holds a checked reference to the
    // controller instead of a bare pointer: a call after the controller has gone returns without
    // doing anything.
    const auto read = [popup = engine::Ref(&controller)] {
        if (!popup) return;
        try {
            popup->SetValue(kReadMark);
        } catch (const std::exception& error) {
            // Not recorded: the instructions simply come again at the next start.
            engine::Debug::LogError("The play instructions could not be marked as read: " +
                                    std::string(error.what()));
        }
        // Stands after the try block so that the popup closes whether or not the mark could be
        // stored.
        popup->Close();
    };
    ok.onClick.AddListener(read);
    // Closing them is reading them, whichever way.
    ok.gameObject().AddComponent<Common::PopupKeyboard>();
    layer.onEscape = read;
}

}  // namespace

// The builder is handed over, not called, here. The sorting order is the shared popup value, not
// one of this window's own.
void RegisterPlayInstructionsTemplate(engine::Resources& resources) {
    RegisterWindowTemplate(resources, StartScreenPaths::PlayInstructions, Art::PopupSortingOrder,
                           BuildPlayInstructions);
}

}  // namespace GameManager
