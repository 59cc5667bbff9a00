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

/// The app's one rule for fitting a canvas to the window: the reference rectangle fits the
/// window whole, matched by its limiting side, and the canvas reaches past it on the other axis
/// (letterbox space that stretched backgrounds fill and edge-anchored controls move out into).
/// What is laid out inside the reference rectangle is never cut off, at any window shape.
void ScaleReferenceToWindow(engine::GameObject& canvas);

/// A root canvas laid out at the reference resolution and scaled to the window by that rule.
engine::GameObject& CreateReferenceCanvas(engine::Scene& scene, std::string name);
/// The same as a child (for templates, whose own root is a plain object).
engine::GameObject& CreateReferenceCanvas(engine::GameObject& parent, std::string name);

/// Stretches the element over its parent's whole rectangle.
void StretchOverParent(engine::GameObject& element);

}  // namespace GameManager
