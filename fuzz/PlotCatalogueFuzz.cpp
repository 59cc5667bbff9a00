// The plot catalogue reader, over any bytes: it refuses what it cannot read with XmlParseError only,
// and the list's questions about each entry (its reward, its unlock condition) have answers.

#include <cmath>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "game/story/PlotCatalogue.h"

namespace {

using namespace ScenesScripts::GalPlot;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<PlotCatalogueEntry> entries;
    try {
        entries = ReadPlotCatalogue(fuzz::AsText(data, size));
    } catch (const XmlParseError&) {
        return 0;
    }
    for (const PlotCatalogueEntry& entry : entries) {
        if (entry.reward) {
            const double love = RewardLove(*entry.reward);
            fuzz::Require(!std::isnan(love), "a reward's affection is not a number");
        }
        if (entry.condition) {
            ConditionHolds(*entry.condition, 0.0f, [](std::string_view) { return false; });
            ConditionHolds(*entry.condition, 1e30f, [](std::string_view) { return true; });
        }
    }
    return 0;
}
