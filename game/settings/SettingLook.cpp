/*
 * Supplies the shared pieces the settings pages are built from: page registration, text rows,
 * buttons and the control style. The text helpers build on each other: Heading and Paragraph start
 * from RowLabel and then override its font or alignment. RowLabel and PageButton leave the
 * positioning to PlaceAt, so rows and buttons use the same top-left coordinates.
 */
#include "game/settings/SettingLook.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupArt.h"
#include "game/settings/SettingArt.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Setting::SettingLook {

using namespace TemplateKit;
namespace Art = Common::PopupArt;

void RegisterPage(engine::Resources& resources, std::string path, float height,
                  std::function<void(engine::GameObject& page, engine::Resources& resources)> build) {
    // The builder moves into the template's closure, which owns it from then on. The closure takes
    // the resources from the current engine when a page is built, instead of keeping the reference
    // passed in here.
    resources.RegisterTemplate(
        std::move(path),
        [height, build = std::move(build)](engine::GameObject& page) {
            engine::RectTransform& rect = engine::RectOf(page);
            // The anchors span the parent's width, so a size delta of 0 means exactly as wide as
            // the parent. The vertical anchors coincide, so there the delta is the full height,
            // which SettingManager reads to size the scroll content.
            rect.SetAnchors({0, 1}, {1, 1});
            rect.SetPivot({0.5f, 1});
            rect.SetAnchoredPosition({0, 0});
            rect.SetSizeDelta({0, height});
            build(page, engine::Engine::Current().resources());
        },
        [] { return std::make_unique<engine::RectTransform>(); });
}

// Sets anchor and pivot to the top left, replacing what the element had, and leaves its size
// alone. y grows upwards, so the distance from the top is negated: x 40 and top 200 give (40,
// -200).
void PlaceAt(engine::GameObject& element, float x, float top) {
    engine::RectTransform& rect = engine::RectOf(element);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({x, -top});
}

engine::Text& RowLabel(engine::GameObject& page, std::string name, std::string text, float x, float top,
                       float width, float height) {
    engine::GameObject& object = Placed(page, std::move(name), {.anchor = {0, 1}, .size = {width, height}});
    PlaceAt(object, x, top);
    return Label(object, std::move(text), 32, SettingArt::Ink, engine::TextAnchor::MiddleLeft);
}

engine::Text& Heading(engine::GameObject& page, std::string text, float top) {
    // The width leaves the left margin on both sides: 1180 - 2 * 40 = 1100.
    engine::Text& heading =
        RowLabel(page, "Heading", std::move(text), kLeft, top, kPageWidth - 2 * kLeft, 64);
    heading.SetFontSize(40);
    heading.SetFontStyle(engine::FontStyle::Bold);
    heading.SetColor(SettingArt::Violet);
    return heading;
}

engine::Text& Paragraph(engine::GameObject& page, std::string name, std::string text, float top, float height,
                        int size) {
    engine::Text& paragraph =
        RowLabel(page, std::move(name), std::move(text), kLeft, top, kPageWidth - 2 * kLeft, height);
    paragraph.SetFontSize(size);
    // RowLabel centres its text vertically; running text has to begin at the top of its box,
    // whatever room is left below.
    paragraph.SetAlignment(engine::TextAnchor::UpperLeft);
    paragraph.SetLineSpacing(1.15f);
    return paragraph;
}

engine::Button& PageButton(engine::GameObject& page, engine::Resources& resources, std::string name,
                           std::string label, float x, float top, engine::Vector2 size, bool primary) {
    // The look is chosen as a set of texture, tint and text colour, so the caption always goes
    // with its background.
    const ButtonLook look = primary ? ButtonLook{Art::ButtonPrimary, Art::Lilac, Art::OnLilac}
                                    : ButtonLook{Art::ButtonSecondary, SettingArt::LilacPale, Art::Ink};
    engine::Button& button = LabelledButton(page, resources, std::move(name), std::move(label), look,
                                            {.anchor = {0, 1}, .size = size});
    // Replaces the position LabelledButton gave; only the size from the placement above stays.
    PlaceAt(button.gameObject(), x, top);
    return button;
}

// Returns a fresh style each time, so a caller may change its copy, as the scroll view does with
// the background.
engine::ControlStyle ControlLook(int fontSize) {
    engine::ControlStyle style;
    style.fontSize = fontSize;
    style.textColor = SettingArt::Ink;
    style.background = SettingArt::White;
    style.fill = SettingArt::Lilac;
    style.handle = SettingArt::Violet;
    return style;
}

}  // namespace ScenesScripts::Setting::SettingLook
