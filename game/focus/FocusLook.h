#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/ui/TemplateKit.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

namespace OBJScripts {
class SupperButton;
}

namespace ScenesScripts::FocusClock::FocusLook {

/// A clicking button (the app's SupperButton, which clicks on its own audio source) showing
/// `picture`, or `fallback` without it, with `label` centred above the picture's lip (none when
/// empty). Placed as TemplateKit::Placed places it.
OBJScripts::SupperButton& ClickButton(engine::GameObject& parent, engine::Resources& resources,
                                      std::string name, std::string_view picture, engine::Color fallback,
                                      std::string label, const TemplateKit::Placement& placement);

}  // namespace ScenesScripts::FocusClock::FocusLook
