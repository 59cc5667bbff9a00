#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/DefaultControls.h"

namespace engine {
class Button;
class GameObject;
class Resources;
class Text;
}  // namespace engine

namespace ScenesScripts::Setting::SettingLook {

// The settings pages' building blocks. A page is as wide as the scroll content (kPageWidth at
// the reference size) and lays its rows out from its top edge down: `top` is the distance from
// the page's top, x from its left edge.

inline constexpr float kPageWidth = 1180;
inline constexpr float kLeft = 40;

/// Registers a page template whose root is a layout rectangle anchored along the top of its
/// parent, as wide as it and `height` tall.
void RegisterPage(engine::Resources& resources, std::string path, float height,
                  std::function<void(engine::GameObject& page, engine::Resources& resources)> build);

/// A section title.
engine::Text& Heading(engine::GameObject& page, std::string text, float top);
/// Running text that wraps over the page's width (less the margins), `height` tall.
engine::Text& Paragraph(engine::GameObject& page, std::string name, std::string text, float top, float height,
                        int size = 30);
/// A one-line label of the given width at (x, top), its text centred vertically in `height`.
engine::Text& RowLabel(engine::GameObject& page, std::string name, std::string text, float x, float top,
                       float width, float height = 72);
/// Places an element (made centred by DefaultControls) at (x, top) from the page's top left.
void PlaceAt(engine::GameObject& element, float x, float top);
/// A button with the app's primary (or secondary) look at (x, top).
engine::Button& PageButton(engine::GameObject& page, engine::Resources& resources, std::string name,
                           std::string label, float x, float top, engine::Vector2 size, bool primary = true);
/// The pages' control look: ink text on cream, lilac fill.
engine::ControlStyle ControlLook(int fontSize = 30);

}  // namespace ScenesScripts::Setting::SettingLook
