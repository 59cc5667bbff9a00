#pragma once

namespace engine {
class Resources;
class SceneManager;
}  // namespace engine

namespace ScenesScripts::GalPlot {

/// The list, item and start panel templates (see StoryContent.h).
void RegisterPlotListTemplates(engine::Resources& resources);
/// The scene "Plot-List-Test": the list alone on a canvas, for looking at it.
void RegisterPlotListTestScene(engine::SceneManager& scenes);

}  // namespace ScenesScripts::GalPlot
