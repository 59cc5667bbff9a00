/*
 * Builds the account panels' visible parts from UI objects, fills and labels. PanelCard comes
 * first and returns the card on which InputRow places its rows and in whose title band CloseButton
 * puts its control; the two other button builders take whatever parent they are given. Rows are
 * measured from the card's top centre, so a caller lays out a panel by giving each row its
 * distance from the top. Decorative fills refuse raycasts, which leaves presses to the card or
 * control they belong to.
 */
#include "game/account/AccountPanelLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupAppear.h"
#include "game/frame/popup/PopupArt.h"
#include "game/frame/popup/PopupLayer.h"

namespace GameManager::AccountPanelLook {
namespace {

using namespace TemplateKit;

constexpr float kBorder = 4;
constexpr float kLabelWidth = 190;
constexpr float kLabelGap = 24;
constexpr int kLabelSize = 36;
constexpr int kFieldTextSize = 36;

// Anchor and pivot both sit at the top centre, so x is the offset of the object's centre from the
// card's middle, and fromTop is the gap above its top edge. It is negated because y grows upwards.
void PlaceAtTop(engine::GameObject& object, float x, float fromTop, engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectOf(object);
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({x, -fromTop});
}

}  // namespace

engine::GameObject& PanelCard(engine::GameObject& root, engine::Resources&, std::string title,
                              engine::Vector2 size) {
    // The backdrop takes every press that misses the card, so the screen behind waits; it is dim
    // only when no other layer lies below.
    root.AddComponent<Common::PopupLayer>().SetBackdrop(
        Fill(Stretched(root, "Backdrop"), Common::PopupArt::Dim));

    // The card's edge is the border colour showing around its cream face.
    engine::GameObject& card = Placed(root, "MainPopup", {.anchor = {0.5f, 0.5f}, .size = size});
    Fill(card, Border);
    card.AddComponent<Common::PopupAppear>().fromScale = 0.85f;
    // Inset by kBorder on all four sides, so a 4-unit edge of the card's fill stays visible.
    // Presses on the face reach the card beneath it.
    Fill(Stretched(card, "Face", {kBorder, kBorder, kBorder, kBorder}), Card).SetRaycastTarget(false);

    engine::GameObject& band = engine::CreateUiObject(card, "TitleBar");
    engine::RectTransform& bandRect = engine::RectOf(band);
    bandRect.SetAnchors({0, 1}, {1, 1});
    bandRect.SetPivot({0.5f, 1});
    // The anchors stretch the band across the card, so the width here is a difference: a card 900
    // wide gets a band of 892, clear of the border on both sides.
    bandRect.SetSizeDelta({-2 * kBorder, kTitleBandHeight});
    bandRect.SetAnchoredPosition({0, -kBorder});
    Fill(band, Band).SetRaycastTarget(false);
    // The 120 kept free at each side clears the close button, which needs 88 plus its 16 offset,
    // and equal insets keep the title centred on the card.
    Label(Stretched(band, "Title", {120, 120, 0, 0}), std::move(title), 44, engine::Color::White(),
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    return card;
}

engine::InputField& InputRow(engine::GameObject& card, std::string name, std::string label,
                             std::string placeholder, float fromTop, bool password, float fieldWidth) {
    // Uses the default field width of 620 rather than fieldWidth, so the row is 834 wide and
    // starts at -417 in every case. Labels and fields then line up between rows, and a narrower
    // field leaves free space on its right, for example 220 beside a field of 400.
    const float rowWidth = kLabelWidth + kLabelGap + 620;
    const float left = -rowWidth / 2;

    engine::GameObject& caption = engine::CreateUiObject(card, "Label_" + name);
    PlaceAtTop(caption, left + kLabelWidth / 2, fromTop, {kLabelWidth, kRowHeight});
    Label(caption, std::move(label), kLabelSize, Ink, engine::TextAnchor::MiddleRight);

    // For the default width this gives -417 + 190 + 24 + 310 = 107, the field's centre. Its left
    // edge is at -203 whatever the width.
    const float fieldX = left + kLabelWidth + kLabelGap + fieldWidth / 2;
    // A frame of the border colour shows the field's edge on the cream card.
    engine::GameObject& frame = engine::CreateUiObject(card, name + "_Frame");
    // Six larger each way and raised by 3, so 3 units show on every side: a 620 by 96 field gets a
    // 626 by 102 frame. It is created before the field, which has to lie over it.
    PlaceAtTop(frame, fieldX, fromTop - 3, {fieldWidth + 6, kRowHeight + 6});
    Fill(frame, Border).SetRaycastTarget(false);

    engine::ControlStyle style;
    style.fontSize = kFieldTextSize;
    style.textColor = Ink;
    style.background = engine::Color::White();
    // The name is moved from here, so the caption and frame must take their names from it earlier.
    engine::InputField& field = engine::DefaultControls::CreateInputField(
        card, std::move(name), std::move(placeholder), {fieldWidth, kRowHeight}, style);
    PlaceAtTop(field.gameObject(), fieldX, fromTop, {fieldWidth, kRowHeight});
    // The hint colour is applied only when the placeholder is a Text; without one the cast gives
    // null and the step is skipped.
    if (auto* hint = dynamic_cast<engine::Text*>(field.placeholder())) hint->SetColor(Hint);
    if (password) field.SetContentType(engine::InputField::ContentType::Password);
    return field;
}

engine::Button& PanelButton(engine::GameObject& parent, std::string name, std::string label,
                            const Placement& placement, bool secondary) {
    engine::GameObject& object = Placed(parent, std::move(name), placement);
    Fill(object, secondary ? Pale : Band);
    auto& button = object.AddComponent<engine::Button>();
    Label(Stretched(object, "Text"), std::move(label), 38, secondary ? Ink : engine::Color::White(),
          engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    return button;
}

engine::Button& LinkButton(engine::GameObject& parent, std::string name, std::string label,
                           const Placement& placement) {
    engine::GameObject& object = Placed(parent, std::move(name), placement);
    // Clear, but it takes the press over its whole rectangle.
    Fill(object, {Card.r, Card.g, Card.b, 0});
    auto& button = object.AddComponent<engine::Button>();
    Label(Stretched(object, "Text"), std::move(label), 32, Link, engine::TextAnchor::MiddleCenter);
    // The underline that says it is a link.
    engine::GameObject& line = engine::CreateUiObject(object, "Underline");
    engine::RectTransform& lineRect = engine::RectOf(line);
    // Spans the middle 70% of the button, so a link 200 wide gets a line of 140.
    lineRect.SetAnchors({0.15f, 0}, {0.85f, 0});
    lineRect.SetPivot({0.5f, 0});
    lineRect.SetSizeDelta({0, 3});
    lineRect.SetAnchoredPosition({0, 6});
    Fill(line, Link).SetRaycastTarget(false);
    return button;
}

engine::Button& CloseButton(engine::GameObject& card) {
    // The card must come from PanelCard: the result is dereferenced unchecked, so a card without a
    // "TitleBar" descendant breaks the precondition.
    engine::GameObject& band = *card.FindDescendant("TitleBar");
    engine::GameObject& object =
        Placed(band, "Button_Close", {.anchor = {1, 0.5f}, .position = {-16, 0}, .size = {88, 88}});
    // The fill matches the band, so only the × is seen while the whole 88 by 88 square takes the
    // press.
    Fill(object, Band);
    auto& button = object.AddComponent<engine::Button>();
    Label(Stretched(object, "Text"), "×", 64, engine::Color::White(), engine::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace GameManager::AccountPanelLook
