#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/save/Model_PlotSatus.h"
#include "game/story/Struct_PlotData.h"

namespace ScenesScripts::GalPlot {

/// The plot player of the plot scene "Gal_Common", on its object "EventSystem". Its state is static
/// so that the plot list can choose the plot and its reward before the scene exists.
class GalManager : public engine::Component {
public:
    using Model_PlotSatus = GameManager::Model_PlotSatus;

    /// The plot being played; the plot list sets XE_Reward on it before the scene starts.
    static inline Struct_PlotData PlotData;
    /// Every line typed during this run of the app, across plots.
    static inline std::vector<std::string> PlotHistory;
};

}  // namespace ScenesScripts::GalPlot
