#pragma once

#include <optional>
#include <string>

#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {

/// One catalogue entry as the plot list read it. A part the entry does not give stays empty.
struct _PlotInfo {
    std::optional<std::string> title;
    std::optional<std::string> description;
    std::optional<std::string> id;
    /// The full picture path: "Texture2D/Velkie/Plot/mask/" + the entry's "img".
    std::optional<std::string> img;
    std::optional<XmlElement> XE_Reward;
    std::optional<XmlElement> EnableCondition;

    bool operator==(const _PlotInfo&) const = default;
};

/// Reads one entry element: each known child in document order, a repeated name overwriting the
/// earlier one; other children are ignored.
_PlotInfo ReadPlotInfo(const XmlElement& entry);

}  // namespace ScenesScripts::GalPlot
