/*
 * Registers the plot list's templates and its viewing scene with the engine's resource and scene
 * managers.
 */
#include "game/story/PlotListContent.h"

#include "engine/core/Engine.h"
#include "game/story/PlotListTemplates.h"

namespace ScenesScripts::GalPlot {

void RegisterPlotListContent(engine::Engine& engine) {
    RegisterPlotListTemplates(engine.resources());
    RegisterPlotListTestScene(engine.scenes());
}

}  // namespace ScenesScripts::GalPlot
