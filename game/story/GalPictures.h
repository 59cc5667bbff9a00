#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Resources.h"

namespace ScenesScripts::GalPlot {

/// The packaged picture at `path`, or nullptr (with an error in the debug log) when it cannot be had:
/// a missing picture never stops the plot.
std::shared_ptr<const engine::PictureData> LoadPlotPicture(std::string_view path);

}  // namespace ScenesScripts::GalPlot
