#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Selectable;
class Text;
}  // namespace engine

namespace TemplateKit {

// Building blocks of the app's object templates (popups, the start screen, the lobby, the
// plot screens): elements placed in canvas units of the 1920 × 1080 reference resolution.

/// The packaged picture at `path`, or nullptr when the package has none (other
/// failures, such as an unreadable file, are raised).
std::shared_ptr<const engine::PictureData> OptionalPicture(engine::Resources& resources,
                                                           std::string_view path);

/// Makes a template root (registered with a layout rectangle, see RegisterWindowTemplate) a
/// canvas over the whole window, scaled from the reference resolution. Placed under another
/// canvas it fills its parent instead.
void MakeWindowCanvas(engine::GameObject& root, int sortingOrder);

/// Registers a template whose root has a layout rectangle and is made a window canvas
/// before `build` fills it.
void RegisterWindowTemplate(
    engine::Resources& resources, std::string path, int sortingOrder,
    std::function<void(engine::GameObject& root, engine::Resources& resources)> build);

/// An element stretched over its parent, kept `insets` inside its edges.
engine::GameObject& Stretched(engine::GameObject& parent, std::string name, engine::RectOffset insets = {});

/// Where an element of a fixed size sits: anchor and pivot at `anchor` of its parent ((0, 0) the
/// bottom left corner, (1, 1) the top right), moved by `position` from there.
struct Placement {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{0, 0};
};

/// An element of a fixed size, placed in its parent:
///
///     Placed(card, "title", {.anchor = {0.5f, 1}, .position = {0, -24}, .size = {520, 100}});
engine::GameObject& Placed(engine::GameObject& parent, std::string name, const Placement& placement);

/// An image showing the picture, or the fallback colour when the package has no such picture.
engine::Image& Fill(engine::GameObject& object, engine::Resources& resources, std::string_view picture,
                    engine::Color fallback);
/// A plain colour image.
engine::Image& Fill(engine::GameObject& object, engine::Color color);

/// A text that wraps inside its rectangle and lets the pointer through.
engine::Text& Label(engine::GameObject& object, std::string text, int size, engine::Color color,
                    engine::TextAnchor alignment);

/// How a labelled button looks: its picture (the fallback colour when the package has none) and the
/// colour of its label.
struct ButtonLook {
    std::string_view picture;
    engine::Color fallback;
    engine::Color labelColor;
};

/// A button showing its look, with `label` centred above the picture's lip; it answers the
/// pointer as the app's buttons do (HoverHighlight).
engine::Button& LabelledButton(engine::GameObject& parent, engine::Resources& resources, std::string name,
                               std::string label, const ButtonLook& look, const Placement& placement);

/// Lines of text a notch of the wheel scrolls, as text views do.
inline constexpr int kWheelLines = 3;
/// Makes a notch of the wheel move `scroll` by kWheelLines lines of `text`.
void ScrollByLines(engine::ScrollRect& scroll, const engine::Text& text);

}  // namespace TemplateKit
