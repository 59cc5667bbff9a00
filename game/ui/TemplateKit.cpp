/*
 * Creates and dresses interface objects in code for the templates. Stretched and Placed make a
 * child and set its rectangle, Fill and Label add what it shows, and LabelledButton combines them
 * into a working button. RegisterWindowTemplate stores a callback that turns the root into a
 * canvas first and only then lets the caller's build function fill it.
 */
#include "game/ui/TemplateKit.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/popup/PopupArt.h"
#include "game/ui/HoverHighlight.h"

namespace TemplateKit {

std::shared_ptr<const engine::PictureData> OptionalPicture(engine::Resources& resources,
                                                           std::string_view path) {
    try {
        return resources.Load<engine::PictureData>(path);
    } catch (const engine::NotFoundError&) {
        return nullptr;
    }
}

void MakeWindowCanvas(engine::GameObject& root, int sortingOrder) {
    engine::RectTransform& rect = engine::RectOf(root);
    // With the anchors in opposite corners the size delta is added to the parent's size, so zero
    // makes the rectangle exactly as large as the parent.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    GameManager::ScaleReferenceToWindow(root);
}

void RegisterWindowTemplate(
    engine::Resources& resources, std::string path, int sortingOrder,
    std::function<void(engine::GameObject& root, engine::Resources& resources)> build) {
    // The stored callback keeps this address, not a copy, so the Resources object must still exist
    // whenever the template is built.
    engine::Resources* source = &resources;
    // The second callable supplies the layout rectangle that MakeWindowCanvas fetches from the
    // root, so the two belong together.
    resources.RegisterTemplate(
        std::move(path),
        [source, sortingOrder, build = std::move(build)](engine::GameObject& root) {
            MakeWindowCanvas(root, sortingOrder);
            build(root, *source);
        },
        [] { return std::make_unique<engine::RectTransform>(); });
}

engine::GameObject& Stretched(engine::GameObject& parent, std::string name, engine::RectOffset insets) {
    engine::GameObject& object = engine::CreateUiObject(parent, std::move(name));
    engine::RectTransform& rect = engine::RectOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({insets.left, insets.bottom});
    // The upper offset is measured from the parent's top right corner, so insets are negated to
    // point inwards: a top inset of 3 becomes a y of -3.
    rect.SetOffsetMax({-insets.right, -insets.top});
    return object;
}

engine::GameObject& Placed(engine::GameObject& parent, std::string name, const Placement& placement) {
    engine::GameObject& object = engine::CreateUiObject(parent, std::move(name));
    engine::RectTransform& rect = engine::RectOf(object);
    // Both anchors meet in one point, which makes the size delta the element's full size. The
    // pivot takes the same point, so with anchor (1, 1) and position (-10, -10) the element's top
    // right corner lies 10 units inside the parent's.
    rect.SetAnchors(placement.anchor, placement.anchor);
    rect.SetPivot(placement.anchor);
    rect.SetSizeDelta(placement.size);
    rect.SetAnchoredPosition(placement.position);
    return object;
}

engine::Image& Fill(engine::GameObject& object, engine::Resources& resources, std::string_view picture,
                    engine::Color fallback) {
    auto& image = object.AddComponent<engine::Image>();
    if (auto sprite = OptionalPicture(resources, picture)) {
        image.SetSprite(std::move(sprite));
    } else {
        // The fallback tints the image only when there is no picture; a picture that was found is
        // not coloured by it.
        image.SetColor(fallback);
    }
    return image;
}

engine::Image& Fill(engine::GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Text& Label(engine::GameObject& object, std::string text, int size, engine::Color color,
                    engine::TextAnchor alignment) {
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& LabelledButton(engine::GameObject& parent, engine::Resources& resources, std::string name,
                               std::string label, const ButtonLook& look, const Placement& placement) {
    engine::GameObject& object = Placed(parent, std::move(name), placement);
    Fill(object, resources, look.picture, look.fallback);
    auto& button = object.AddComponent<engine::Button>();
    OBJScripts::HoverHighlight::Give(button);
    // The extra bottom inset lifts the middle of the text area by half of Lip, so the label is
    // centred on the face above it.
    engine::GameObject& text = Stretched(object, "Text", {0, 0, 3, 3 + Common::PopupArt::Lip});
    Label(text, std::move(label), 38, look.labelColor, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    return button;
}

void ScrollByLines(engine::ScrollRect& scroll, const engine::Text& text) {
    // The text needs its font, size and line spacing before this call, because they are read once;
    // after changing them, call again. A line height of 40 at spacing 1 gives a sensitivity of
    // 120.
    const float line = text.font()->LineHeight(static_cast<float>(text.fontSize())) * text.lineSpacing();
    scroll.scrollSensitivity = kWheelLines * line;
}

}  // namespace TemplateKit
