#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace GameManager {

/// Reference resolution of every canvas of the app.
inline constexpr float kReferenceWidth = 1920;
inline constexpr float kReferenceHeight = 1080;

/// A root canvas laid out at the reference resolution and scaled to the window.
engine::GameObject& CreateReferenceCanvas(engine::Scene& scene, std::string name);
/// The same as a child (for templates, whose own root is a plain object).
engine::GameObject& CreateReferenceCanvas(engine::GameObject& parent, std::string name);

/// Stretches the element over its parent's whole rectangle.
void StretchOverParent(engine::GameObject& element);

}  // namespace GameManager
