/*
 * Registers the settings canvas and its pages with the engine's resources in one call.
 */
#include "game/settings/SettingContent.h"

#include "engine/core/Engine.h"

namespace ScenesScripts::Setting {

void RegisterSettingContent(engine::Engine& engine) {
    RegisterSettingCanvas(engine.resources());
    RegisterSettingPages(engine.resources());
}

}  // namespace ScenesScripts::Setting
