#pragma once

#include <string>

#include "engine/core/Component.h"

namespace ScenesScripts::GalPlot {

/// The start panel of a plot chosen in the list.
class PlotIStartterManager : public engine::Component {
public:
    /// The selected plot id; empty until the first selection. The plot player reads it.
    static inline std::string ID;
};

}  // namespace ScenesScripts::GalPlot
