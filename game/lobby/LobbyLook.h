#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/TemplateKit.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Resources;
}  // namespace engine

namespace ScenesScripts::Lobby::LobbyLook {

/// A clicking button showing `picture` (or `fallback` colour when the package lacks it) with a
/// caption under it; `caption` empty: none. Placed as TemplateKit::Placed places it.
engine::Button& PictureButton(engine::GameObject& parent, engine::Resources& resources, std::string name,
                              std::string_view picture, engine::Color fallback, std::string caption,
                              const TemplateKit::Placement& placement,
                              const engine::Ref<engine::AudioSource>& clickPlayer);

/// "Frame": a panel centred on `parent` (moved by `position`) showing `picture`, whose title
/// band carries `title`; without the picture a cream panel under a lilac band.
engine::GameObject& TitledPanel(engine::GameObject& parent, engine::Resources& resources,
                                std::string_view picture, engine::Vector2 position, engine::Vector2 size,
                                std::string title);

}  // namespace ScenesScripts::Lobby::LobbyLook
