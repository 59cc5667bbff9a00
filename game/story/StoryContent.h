#pragma once

namespace engine {
class Engine;
}

namespace ScenesScripts::GalPlot {

/// Registers the plot list's templates and its viewing scene:
/// - "GameObject/Scene/UIMain/Plot/PlotList": a horizontal scroll area to place under a canvas
///   (root "PlotList", 1680 × 480 centred on its parent unless the caller moves it); its object
///   "PlotList/Viewport/Content" carries the PlotListManager, whose items are named "Plot_" + id.
/// - "GameObject/Scene/UIMain/Plot/StageList": one item (picture, title, lock mark; pressing it selects).
/// - "GameObject/Scene/UIMain/Plot/PlotInfoCanvas": the start panel, its own canvas, with
///   "PlotInfoCanvas/Panel/StartButton" and "PlotInfoCanvas/Panel/CloseButton" (Escape closes too).
/// - the scene "Plot-List-Test": "Canvas" holding the list, and "EventSystem".
void RegisterPlotListContent(engine::Engine& engine);
/// Registers the plot scene "Gal_Common" and its templates "GameObject/Scene/Gal/...".
void RegisterGalContent(engine::Engine& engine);

/// Both of the above. Call once per engine.
void RegisterStoryContent(engine::Engine& engine);

}  // namespace ScenesScripts::GalPlot
