#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace GameManager::StartScreenLook {

/// Makes a template root (registered with a layout rectangle) cover its parent.
void CoverParent(engine::GameObject& root);

/// The start screen's backdrop: the picture over the whole canvas in its own aspect ratio,
/// or a sky colour when the package has none.
engine::GameObject& Backdrop(engine::GameObject& parent, engine::Resources& resources);

/// Sky blue behind everything when the backdrop picture is missing.
inline constexpr engine::Color kSky{0xBF / 255.0f, 0xE4 / 255.0f, 1, 1};  // #BFE4FF

}  // namespace GameManager::StartScreenLook
