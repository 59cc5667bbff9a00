/*
 * Registers the story's content with an engine, first the plot list's templates and viewing scene,
 * then the plot scene with its templates.
 */
#include "game/story/StoryContent.h"

#include "engine/core/Engine.h"
#include "game/story/PlotListTemplates.h"

namespace ScenesScripts::GalPlot {

void RegisterPlotListContent(engine::Engine& engine) {
    RegisterPlotListTemplates(engine.resources());
    RegisterPlotListTestScene(engine.scenes());
}

void RegisterStoryContent(engine::Engine& engine) {
    RegisterPlotListContent(engine);
    RegisterGalContent(engine);
}

}  // namespace ScenesScripts::GalPlot
