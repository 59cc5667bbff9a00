#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/LocatedXml.h"

namespace plotcheck {

struct ScriptBranch {
    std::optional<std::string> id;
    const LocatedElement* element = nullptr;  ///< its children are the branch's nodes
};

struct ScriptTrack {
    std::string name;
    std::optional<std::string> path;  ///< below "Audio/Plot/"
    int line = 0;
};

/// A file name a script asks for, with the line that asks.
struct NamedFile {
    std::string name;
    int line = 0;
};

/// What the player takes from a script, as far as it reads it. The pointers point into `root`; moving
/// the model keeps them valid, copying it does not, so it cannot be copied.
struct ScriptModel {
    std::string file;
    LocatedElement root;
    std::vector<const LocatedElement*> main;
    std::vector<ScriptBranch> branches;
    std::vector<ScriptTrack> tracks;
    std::vector<NamedFile> titlePictures;
    bool hasTitle = false;

    ScriptModel() = default;
    ScriptModel(ScriptModel&&) = default;
    ScriptModel& operator=(ScriptModel&&) = default;
    ScriptModel(const ScriptModel&) = delete;
    ScriptModel& operator=(const ScriptModel&) = delete;

    /// The first branch with exactly this id, or nullptr.
    const ScriptBranch* FindBranch(std::string_view id) const;
    /// The first track named exactly `name`, or nullptr.
    const ScriptTrack* FindTrack(std::string_view name) const;
    /// " (the track on line N is named ...)" when a track's name is a near miss of `name`, else "".
    std::string TrackNameHint(std::string_view name) const;
};

/// Reads a script as the player does and reports what is wrong with its form: well-formedness,
/// sections, title children, node names and attributes, choices and branches, the audio list.
/// Nothing when the text is not XML (reported). Reading stops at an unknown section, as in the app.
std::optional<ScriptModel> ReadScriptModel(std::string file, std::string_view text,
                                           DiagnosticList& diagnostics);

}  // namespace plotcheck
