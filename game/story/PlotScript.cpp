/*
 * Reads a plot script's XML into a PlotScript and looks up branches and tracks in the result.
 * ReadPlotScript walks the root's sections in document order, reports title events as it meets
 * them, and appends nodes and tracks to what the script already holds. The path helpers only
 * prefix a folder and do not check that the resource exists.
 */
#include "game/story/PlotScript.h"

#include <iterator>

namespace ScenesScripts::GalPlot {

namespace {

// Lets a section occur more than once: the nodes of a second "MainPlot" follow those of the first.
void AppendAll(std::vector<XmlElement>& to, std::vector<XmlElement> from) {
    if (to.empty()) {
        to = std::move(from);
    } else {
        to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }
}

void ReadTitle(const XmlElement& section, PlotScript& script, const PlotScriptReadEvents& events) {
    for (const XmlElement& child : section.children()) {
        if (child.name() == "text") {
            script.Title = child.text();
        } else if (child.name() == "img") {
            script.TitleImg = child.text();
        } else if (events.titleError) {
            // Raised once per unknown child, and reading goes on, so the title card is still shown
            // afterwards.
            events.titleError();
        }
    }
    if (events.titleCard) events.titleCard(script.Title, BackPicturePath(script.TitleImg));
}

}  // namespace

void ReadPlotScript(std::string_view text, PlotScript& script, const PlotScriptReadEvents& events) {
    XmlElement root;
    try {
        // Parsing finishes before the script is touched, so malformed text leaves it as it was.
        // The error is rethrown as PlotScriptError to give callers a single type to catch.
        root = ParseXmlDocument(text);
    } catch (const XmlParseError& error) {
        throw PlotScriptError(error.what());
    }
    for (XmlElement& section : root.children()) {
        if (section.name() == "title") {
            ReadTitle(section, script, events);
        } else if (section.name() == "Synopsis") {
            script.Synopsis = section.text();
        } else if (section.name() == "BranchPlot") {
            AppendAll(script.BranchPlot, section.children());
        } else if (section.name() == "MainPlot") {
            AppendAll(script.MainPlot, section.children());
        } else if (section.name() == "AudioList") {
            for (const XmlElement& track : section.children()) {
                // A track without "Path" is kept with an empty path, so FindTrack still finds it
                // by name.
                script.AudioList.push_back({track.text(), track.Attribute("Path").value_or("")});
            }
        } else {
            throw PlotScriptError(std::string(kUnknownSectionMessage));
        }
    }
}

std::string PlotScriptPath(std::string_view plotId) {
    return std::string(kPlotScriptFolder) + std::string(plotId);
}

std::string BackPicturePath(std::string_view fileName) {
    return std::string(kBackPictureFolder) + std::string(fileName);
}

std::string PlotAudioPath(std::string_view trackPath) {
    return std::string(kPlotAudioFolder) + std::string(trackPath);
}

const XmlElement* FindBranch(const PlotScript& script, std::string_view id) {
    for (const XmlElement& branch : script.BranchPlot) {
        // A branch without an "ID" matches no id, not even an empty one, because an absent
        // attribute differs from an empty string.
        if (branch.Attribute("ID") == id) return &branch;
    }
    return nullptr;
}

const AudioInfo* FindTrack(const PlotScript& script, std::string_view name) {
    for (const AudioInfo& track : script.AudioList) {
        if (track.name == name) return &track;
    }
    return nullptr;
}

}  // namespace ScenesScripts::GalPlot
