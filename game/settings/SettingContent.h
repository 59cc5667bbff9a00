#pragma once

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace ScenesScripts::Setting {

/// The settings canvas (SettingPaths::SettingCanvas: tabs, the scroll view "Frame/Scroll View" whose
/// "Viewport/Content" holds the page, the close cross "Frame/Button_Close").
void RegisterSettingCanvas(engine::Resources& resources);
/// Its five pages (SettingManager::PageTable).
void RegisterSettingPages(engine::Resources& resources);

/// All of the above. Call once per engine.
void RegisterSettingContent(engine::Engine& engine);

}  // namespace ScenesScripts::Setting
