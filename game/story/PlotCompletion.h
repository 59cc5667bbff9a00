#pragma once

#include <string>

namespace ScenesScripts::GalPlot {

/// A plot finished for the first time, and what its reward gave: the lobby tells the player when
/// they come back to it.
struct PlotCompletion {
    std::string id;
    /// The plot's title as the plot list shows it (the script's own where the list has none).
    std::string title;
    /// The affection the reward added, in LoveLevel's units (1 is full affection); 0 without one.
    float love = 0;
};

}  // namespace ScenesScripts::GalPlot
