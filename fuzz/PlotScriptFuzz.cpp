// The plot script reader, over any bytes: it refuses what it cannot read with PlotScriptError only, and
// what it read can be copied and compared, as the plot player does with its nodes.

#include "fuzz/FuzzTarget.h"
#include "game/story/PlotScript.h"

namespace {

using namespace ScenesScripts::GalPlot;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlotScript script;
    PlotScriptReadEvents events;
    events.titleError = [] {};
    events.titleCard = [](const std::string&, const std::string&) {};
    try {
        ReadPlotScript(fuzz::AsText(data, size), script, events);
    } catch (const PlotScriptError&) {
        // What was read before the failure stays in the script and is played.
    }
    for (const XmlElement& branch : script.BranchPlot) {
        if (const auto id = branch.Attribute("ID")) {
            fuzz::Require(FindBranch(script, *id) != nullptr, "a branch read cannot be found by its id");
        }
    }
    const PlotScript copy = script;
    fuzz::Require(copy.MainPlot == script.MainPlot && copy.BranchPlot == script.BranchPlot,
                  "a copied script differs");
    return 0;
}
