#pragma once

namespace ScenesScripts::GalPlot::StoryPaths {

// The story's scenes and templates; their pictures are in GalArt.h and PlotListArt.h, the
// catalogue and script paths in PlotCatalogue.h and PlotScript.h.

/// The plot scene.
inline constexpr const char* PlotScene = "Gal_Common";
inline constexpr const char* Character = "GameObject/Scene/Gal/Img-Character";
inline constexpr const char* ChoiceButton = "GameObject/Scene/Gal/Button-Choice";
inline constexpr const char* WaitCanvas = "GameObject/Scene/Gal/WaitCanvas";
inline constexpr const char* ReplyCanvas = "GameObject/Scene/Gal/ReplyCanvas";

/// The plot list, its items and the start panel an item opens.
inline constexpr const char* PlotList = "GameObject/Scene/UIMain/Plot/PlotList";
inline constexpr const char* StageList = "GameObject/Scene/UIMain/Plot/StageList";
inline constexpr const char* PlotInfoCanvas = "GameObject/Scene/UIMain/Plot/PlotInfoCanvas";
/// The plot list alone on a canvas, for looking at it.
inline constexpr const char* PlotListTestScene = "Plot-List-Test";

}  // namespace ScenesScripts::GalPlot::StoryPaths
