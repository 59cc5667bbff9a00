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

/// An element of a fixed size; anchor and pivot at `anchor` of the parent, placed at `position` from there.
engine::GameObject& Placed(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size);

/// An image showing the picture, or the fallback colour when the package has no such picture.
engine::Image& Fill(engine::GameObject& object, engine::Resources& resources, std::string_view picture,
                    engine::Color fallback);
/// A plain colour image.
engine::Image& Fill(engine::GameObject& object, engine::Color color);

/// A text that wraps inside its rectangle and lets the pointer through.
engine::Text& Label(engine::GameObject& object, std::string text, int size, engine::Color color,
                    engine::TextAnchor alignment);

/// A button with a picture (or fallback colour) and a label centred above the picture's lip.
engine::Button& LabelledButton(engine::GameObject& parent, engine::Resources& resources, std::string name,
                               std::string label, engine::Color labelColor, std::string_view picture,
                               engine::Color fallback, engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size);

}  // namespace TemplateKit
