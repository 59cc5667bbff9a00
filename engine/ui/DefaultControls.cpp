/*
 * Assembles ready-made controls as small object trees under a given parent. Element makes a root
 * of fixed size, Stretched makes parts that follow their parent's size, and StyledText applies the
 * shared font, size and colour to labels. Builders with several parts then hand references to
 * those parts to the control component, so the parts have to exist before the wiring calls.
 * Proportions are mostly derived from the control's height, which lets one layout serve different
 * sizes.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

GameObject& Element(GameObject& parent, std::string name, Vector2 size) {
    GameObject& object = CreateUiObject(parent, std::move(name));
    RectOf(object).SetSizeDelta(size);
    return object;
}

// Anchors the new child to all four sides of its parent. Both insets are distances inward, so the
// maximum one is negated to become an offset; a negative inset makes the child stick out past its
// parent.
GameObject& Stretched(GameObject& parent, std::string name, Vector2 insetMin = {}, Vector2 insetMax = {}) {
    GameObject& object = CreateUiObject(parent, std::move(name));
    RectTransform& rect = RectOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin(insetMin);
    rect.SetOffsetMax(Vector2{} - insetMax);
    return object;
}

Text& StyledText(GameObject& object, std::string text, const DefaultControls::Style& style) {
    Text& label = object.AddComponent<Text>();
    // With no font in the style, the label keeps the one it was created with.
    if (style.font) label.SetFont(style.font);
    label.SetFontSize(style.fontSize);
    label.SetColor(style.textColor);
    label.SetText(std::move(text));
    return label;
}

}  // namespace

Text& DefaultControls::CreateText(GameObject& parent, std::string name, std::string text, Vector2 size,
                                  const Style& style) {
    return StyledText(Element(parent, std::move(name), size), std::move(text), style);
}

Image& DefaultControls::CreateImage(GameObject& parent, std::string name, Vector2 size, Color color) {
    Image& image = Element(parent, std::move(name), size).AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Button& DefaultControls::CreateButton(GameObject& parent, std::string name, std::string label, Vector2 size,
                                      const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    root.AddComponent<Image>().SetColor(style.background);
    Button& button = root.AddComponent<Button>();
    Text& text = StyledText(Stretched(root, "Text"), std::move(label), style);
    text.SetAlignment(TextAnchor::MiddleCenter);
    // The label covers the whole button; taken out of raycasts, it leaves the pointer to the image
    // on the root, where the Button sits.
    text.SetRaycastTarget(false);
    return button;
}

Toggle& DefaultControls::CreateToggle(GameObject& parent, std::string name, std::string label, Vector2 size,
                                      const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    Toggle& toggle = root.AddComponent<Toggle>();
    GameObject& background = CreateUiObject(root, "Background");
    RectOf(background).SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(background).SetPivot({0, 0.5f});
    // The box is a square as tall as the toggle, held against the left edge and centred vertically
    // by the anchors and pivot above.
    RectOf(background).SetSizeDelta({size.y, size.y});
    Image& box = background.AddComponent<Image>();
    box.SetColor(style.background);
    // An inset of a fifth on each side: in a 40 unit box that is 8 units, leaving a 24 unit
    // checkmark.
    Image& check =
        Stretched(background, "Checkmark", {size.y * 0.2f, size.y * 0.2f}, {size.y * 0.2f, size.y * 0.2f})
            .AddComponent<Image>();
    check.SetColor(style.fill);
    check.SetRaycastTarget(false);
    // The label starts 1.3 heights from the left. At height 40 that is 52, which leaves 12 units
    // after the box. The root has no graphic here, so the label is not taken out of raycasts as a
    // button's is.
    Text& text = StyledText(Stretched(root, "Label", {size.y * 1.3f, 0}), std::move(label), style);
    text.SetAlignment(TextAnchor::MiddleLeft);
    toggle.SetTargetGraphic(&box);
    toggle.SetGraphic(&check);
    return toggle;
}

Slider& DefaultControls::CreateSlider(GameObject& parent, std::string name, Vector2 size,
                                      const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    // Insetting a quarter of the height above and below leaves a track half as tall as the slider,
    // 20 units at height 40.
    Stretched(root, "Background", {0, size.y * 0.25f}, {0, size.y * 0.25f})
        .AddComponent<Image>()
        .SetColor(style.handle);
    // At 320x40 the area runs from 10 to 290: a quarter of the height is left free on the left and
    // three quarters on the right.
    GameObject& fillArea =
        Stretched(root, "Fill Area", {size.y * 0.25f, size.y * 0.25f}, {size.y * 0.75f, size.y * 0.25f});
    // The negative inset pushes the fill half a height past its area. In the same example its
    // right end lies at 290 + 20 = 310, matching the 10 unit margin on the left.
    GameObject& fill = Stretched(fillArea, "Fill", {}, {-size.y * 0.5f, 0});
    fill.AddComponent<Image>().SetColor(style.fill);
    // The handle is as wide as the slider is tall, so pulling each end in by half that width keeps
    // a handle centred on either end inside the slider.
    GameObject& handleArea = Stretched(root, "Handle Slide Area", {size.y * 0.5f, 0}, {size.y * 0.5f, 0});
    GameObject& handle = CreateUiObject(handleArea, "Handle");
    RectOf(handle).SetSizeDelta({size.y, 0});
    Image& handleImage = handle.AddComponent<Image>();
    handleImage.SetColor(style.background);
    Slider& slider = root.AddComponent<Slider>();
    slider.SetFillRect(&RectOf(fill));
    slider.SetHandleRect(&RectOf(handle));
    slider.SetTargetGraphic(&handleImage);
    return slider;
}

Scrollbar& DefaultControls::CreateScrollbar(GameObject& parent, std::string name, Vector2 size,
                                            const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    root.AddComponent<Image>().SetColor(style.handle);
    GameObject& area = Stretched(root, "Sliding Area");
    GameObject& handle = Stretched(area, "Handle");
    Image& handleImage = handle.AddComponent<Image>();
    handleImage.SetColor(style.background);
    Scrollbar& scrollbar = root.AddComponent<Scrollbar>();
    // Only a bar strictly taller than wide is switched to vertical; a square one keeps the
    // component's initial direction.
    if (size.y > size.x) scrollbar.SetDirection(Scrollbar::Direction::BottomToTop);
    scrollbar.SetHandleRect(&RectOf(handle));
    scrollbar.SetTargetGraphic(&handleImage);
    return scrollbar;
}

ScrollRect& DefaultControls::CreateScrollView(GameObject& parent, std::string name, Vector2 size,
                                              bool withScrollbar, const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    root.AddComponent<Image>().SetColor(style.background);
    ScrollRect& scroll = root.AddComponent<ScrollRect>();
    // Doubles as the viewport's right inset, so without a scrollbar the viewport covers the full
    // width.
    const float barWidth = withScrollbar ? 20 : 0;
    GameObject& viewport = Stretched(root, "Viewport", {}, {barWidth, 0});
    viewport.AddComponent<RectMask2D>();
    GameObject& content = CreateUiObject(viewport, "Content");
    RectTransform& contentRect = RectOf(content);
    // The content spans the viewport's width and hangs from its top edge. With the pivot at the
    // top as well, a change of height moves the bottom edge and the top stays put.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0, 1});
    // The width is relative to the stretched anchors, so 0 means exactly as wide as the viewport;
    // the height is absolute and starts at that of the view.
    contentRect.SetSizeDelta({0, size.y});
    scroll.SetViewport(&RectOf(viewport));
    scroll.SetContent(&contentRect);
    if (withScrollbar) {
        // The real size is passed first because the builder picks the direction from it; the size
        // is rewritten for stretched anchors only afterwards.
        Scrollbar& bar = CreateScrollbar(root, "Scrollbar Vertical", {barWidth, size.y}, style);
        RectTransform& barRect = RectOf(bar.gameObject());
        barRect.SetAnchors({1, 0}, {1, 1});
        barRect.SetPivot({1, 1});
        // With the anchors spanning the right edge, a height of 0 makes the bar follow the full
        // height of the view.
        barRect.SetSizeDelta({barWidth, 0});
        // Puts the top right pivot exactly on the view's top right corner after the anchors and
        // pivot have changed.
        barRect.SetAnchoredPosition({0, 0});
        scroll.SetVerticalScrollbar(&bar);
    }
    return scroll;
}

InputField& DefaultControls::CreateInputField(GameObject& parent, std::string name, std::string placeholder,
                                              Vector2 size, const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    root.AddComponent<Image>().SetColor(style.background);
    InputField& field = root.AddComponent<InputField>();
    // Insets are left and bottom, then right and top: a 480x60 field leaves 460x47 for text.
    GameObject& area = Stretched(root, "Text Area", {10, 6}, {10, 7});
    area.AddComponent<RectMask2D>();
    Text& hint = StyledText(Stretched(area, "Placeholder"), std::move(placeholder), style);
    // Only the alpha is scaled: an opaque text colour at opacity 0.9 gives a hint with alpha 0.9.
    hint.SetColor({style.textColor.r, style.textColor.g, style.textColor.b,
                   style.textColor.a * style.placeholderOpacity});
    hint.SetAlignment(TextAnchor::MiddleLeft);
    hint.SetRaycastTarget(false);
    // Created after the placeholder, so it comes later in hierarchy order and draws over it.
    Text& text = StyledText(Stretched(area, "Text"), "", style);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetRaycastTarget(false);
    field.SetTextComponent(&text);
    field.SetPlaceholder(&hint);
    field.caretColor = style.textColor;
    return field;
}

Dropdown& DefaultControls::CreateDropdown(GameObject& parent, std::string name, Vector2 size,
                                          const Style& style) {
    GameObject& root = Element(parent, std::move(name), size);
    root.AddComponent<Image>().SetColor(style.background);
    Dropdown& dropdown = root.AddComponent<Dropdown>();
    // The right inset equals the control's height and reserves a square for the arrow, 60 units
    // wide in a 320x60 dropdown.
    Text& label = StyledText(Stretched(root, "Label", {10, 0}, {size.y, 0}), "", style);
    label.SetAlignment(TextAnchor::MiddleLeft);
    label.SetRaycastTarget(false);
    GameObject& arrow = CreateUiObject(root, "Arrow");
    RectOf(arrow).SetAnchors({1, 0.5f}, {1, 0.5f});
    RectOf(arrow).SetSizeDelta({size.y * 0.4f, size.y * 0.4f});
    // Moves the arrow half a height in from the right edge, to the middle of the reserved square:
    // 30 units at height 60, with an arrow 24 units wide.
    RectOf(arrow).SetAnchoredPosition({-size.y * 0.5f, 0});
    Image& arrowImage = arrow.AddComponent<Image>();
    arrowImage.SetColor(style.textColor);
    arrowImage.SetRaycastTarget(false);
    dropdown.SetCaptionText(&label);
    return dropdown;
}

}  // namespace engine
