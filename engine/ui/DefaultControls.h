#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/text/Font.h"

namespace engine {

class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;

/// Fonts and colours of the controls DefaultControls builds.
struct ControlStyle {
    std::shared_ptr<const Font> font;  ///< none: Font::Default()
    int fontSize = 28;
    Color textColor{0.196f, 0.196f, 0.196f, 1};
    Color background = Color::White();
    Color fill{0.25f, 0.5f, 1, 1};
    Color handle{0.85f, 0.85f, 0.85f, 1};
    /// An input field's placeholder is the text colour at this opacity: lighter than typed text,
    /// still readable on the field (half opacity is not).
    float placeholderOpacity = 0.9f;
};

/// Builders of the standard controls with their usual parts, for object templates and
/// tests. Each creates a new child of `parent` (centred, of the given size) and returns
/// the control; the part names are fixed so that code can find them:
///   Button:     "<name>" (Image, Button) / "Text"
///   Toggle:     "<name>" (Toggle) / "Background" (Image) / "Checkmark" (Image); "Label" (Text)
///   Slider:     "<name>" (Slider) / "Background", "Fill Area/Fill", "Handle Slide Area/Handle"
///   Scrollbar:  "<name>" (Image, Scrollbar) / "Sliding Area/Handle"
///   ScrollView: "<name>" (Image, ScrollRect) / "Viewport" (RectMask2D) / "Content";
///               "Scrollbar Vertical" (when vertical)
///   InputField: "<name>" (Image, InputField) / "Text Area" (RectMask2D) / "Placeholder", "Text"
///   Dropdown:   "<name>" (Image, Dropdown) / "Label" (Text), "Arrow" (Image)
class DefaultControls {
public:
    using Style = ControlStyle;

    static Text& CreateText(GameObject& parent, std::string name, std::string text, Vector2 size,
                            const Style& style = {});
    static Image& CreateImage(GameObject& parent, std::string name, Vector2 size,
                              Color color = Color::White());
    static Button& CreateButton(GameObject& parent, std::string name, std::string label,
                                Vector2 size = {320, 60}, const Style& style = {});
    static Toggle& CreateToggle(GameObject& parent, std::string name, std::string label,
                                Vector2 size = {320, 40}, const Style& style = {});
    static Slider& CreateSlider(GameObject& parent, std::string name, Vector2 size = {320, 40},
                                const Style& style = {});
    /// Vertical (bottom to top) when taller than wide, else horizontal.
    static Scrollbar& CreateScrollbar(GameObject& parent, std::string name, Vector2 size,
                                      const Style& style = {});
    static ScrollRect& CreateScrollView(GameObject& parent, std::string name, Vector2 size,
                                        bool withScrollbar = true, const Style& style = {});
    static InputField& CreateInputField(GameObject& parent, std::string name, std::string placeholder,
                                        Vector2 size = {480, 60}, const Style& style = {});
    static Dropdown& CreateDropdown(GameObject& parent, std::string name, Vector2 size = {320, 60},
                                    const Style& style = {});
};

}  // namespace engine
