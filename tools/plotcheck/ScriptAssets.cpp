/*
 * Checks that the names a script uses for things outside itself lead somewhere: files through
 * ContentFiles, character sections and picture keys through CharacterTables. Files and tracks are
 * checked on the nodes as written, played or not, while picture changes come from the
 * PlayOrderResult, so the play order must be worked out first. A failed lookup becomes an error,
 * and character pictures that are found go into `use` with the place that shows them.
 */
#include "tools/plotcheck/ScriptAssets.h"

#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

std::string Place(const ScriptModel& script, int line) { return script.file + ":" + std::to_string(line); }

// Every node with the ones a black fade holds, which play too.
std::vector<const LocatedElement*> AllNodes(const ScriptModel& script) {
    std::vector<const LocatedElement*> nodes;
    const auto add = [&nodes](const LocatedElement* node) {
        nodes.push_back(node);
        // One level down is enough: "Black" is not marked playsInTheDark, so a fade inside a fade
        // is already an error when the script is read.
        if (node->name != "Black") return;
        for (const LocatedElement& child : node->children) nodes.push_back(&child);
    };
    for (const LocatedElement* node : script.main) add(node);
    for (const ScriptBranch& branch : script.branches) {
        for (const LocatedElement& node : branch.element->children) add(&node);
    }
    return nodes;
}

// Looks for the path that BackPicturePath derives from `name`. The error prints that path, not the
// name as written, after the words in `what`.
void RequireBackPicture(const ScriptModel& script, const std::string& name, int line, std::string_view what,
                        const ContentFiles& files, DiagnosticList& diagnostics) {
    const std::string picture = Gal::BackPicturePath(name);
    if (files.FindPicture(picture).empty()) {
        diagnostics.Error(script.file, line,
                          std::string(what) + " '" + picture + "' does not exist (.png or .svg)");
    }
}

}  // namespace

void CheckScriptAssets(const ScriptModel& script, const PlayOrderResult& played,
                       const CharacterTables& tables, const ContentFiles& files, CharacterUse& use,
                       DiagnosticList& diagnostics) {
    for (const NamedFile& picture : script.titlePictures) {
        RequireBackPicture(script, picture.name, picture.line, "title picture", files, diagnostics);
    }
    for (const ScriptTrack& track : script.tracks) {
        // ReadTracks has already reported a track without 'Path', and there is no file to look
        // for.
        if (!track.path) continue;
        const std::string audio = Gal::PlotAudioPath(*track.path);
        if (files.FindAudio(audio).empty()) {
            diagnostics.Error(script.file, track.line,
                              "track '" + track.name + "' plays '" + audio +
                                  "', which does not exist (.wav, .ogg or .mp3)");
        }
    }
    for (const LocatedElement* node : AllNodes(script)) {
        if (node->name == "ChangeBackImg") {
            if (const auto path = node->Attribute("Path")) {
                RequireBackPicture(script, *path, node->line, "background", files, diagnostics);
            }
        } else if (node->name == "ChangeBackAudio") {
            if (!node->text.empty() && script.FindTrack(node->text) == nullptr) {
                diagnostics.Error(script.file, node->line,
                                  "<ChangeBackAudio> asks for track '" + node->text +
                                      "', which is not in the audio list" + script.TrackNameHint(node->text));
            }
        } else if (node->name == "AddCharacter") {
            const auto from = node->Attribute("From");
            if (!from) continue;
            if (tables.characters.Find(*from) == nullptr) {
                diagnostics.Error(script.file, node->line,
                                  "<AddCharacter> takes character '" + *from + "', which has no section in " +
                                      tables.characters.file);
            } else {
                // The node names no picture, so this fixed key is recorded for the section. Its
                // spelling with a double l is part of the key.
                use.pictures.emplace(std::pair{*from, std::string("Portrait-Normall")},
                                     Place(script, node->line));
            }
        }
    }
    // The node itself gives only a stage id. Which section that id stands for depends on the
    // characters added before it on the play path, so the section is taken from `change.from`.
    for (const PictureChange& change : played.pictureChanges) {
        const IniSection* section = tables.characters.Find(change.from);
        const auto key = change.node->Attribute("Img");
        if (section == nullptr || !key) continue;  // reported at the AddCharacter / as a missing attribute
        // A detail key does exist in the section but does not count as a picture, so it gets the
        // same error as an absent key.
        if (section->Find(*key) == nullptr || IsCharacterDetailKey(*key)) {
            diagnostics.Error(script.file, change.node->line,
                              "<ChangeCharacterImg> shows picture key '" + *key + "', which character [" +
                                  change.from + "] does not have in " + tables.characters.file);
            continue;
        }
        use.pictures.emplace(std::pair{change.from, *key}, Place(script, change.node->line));
    }
}

}  // namespace plotcheck
