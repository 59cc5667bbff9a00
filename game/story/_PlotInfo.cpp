/*
 * Fills a plot record by matching the tag name of each child of a catalogue entry.
 */
#include "game/story/_PlotInfo.h"

#include "game/story/PlotCatalogue.h"

namespace ScenesScripts::GalPlot {

_PlotInfo ReadPlotInfo(const XmlElement& entry) {
    _PlotInfo info;
    for (const XmlElement& part : entry.children()) {
        if (part.name() == "title") {
            // An empty tag still sets the field, to an empty string; only an absent tag leaves it
            // unset.
            info.title = part.text();
        } else if (part.name() == "description") {
            info.description = part.text();
        } else if (part.name() == "img") {
            info.img = MaskPicturePath(part.text());
        } else if (part.name() == "id") {
            info.id = part.text();
        } else if (part.name() == "reward") {
            // The stored element shares ownership of the parsed document and so keeps it alive.
            info.XE_Reward = part;
        } else if (part.name() == "condition") {
            info.EnableCondition = part;
        }
    }
    return info;
}

}  // namespace ScenesScripts::GalPlot
