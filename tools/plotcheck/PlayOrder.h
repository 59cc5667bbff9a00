#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/plotcheck/Diagnostic.h"
#include "tools/plotcheck/ScriptModel.h"

namespace plotcheck {

/// A "ChangeCharacterImg" as played: which character table section its stage id stood for.
struct PictureChange {
    const LocatedElement* node = nullptr;
    std::string from;
};

/// What following every play path of a script found.
struct PlayOrderResult {
    std::set<const LocatedElement*> playedNodes;
    std::set<const LocatedElement*> enteredBranches;  ///< branch elements whose nodes were loaded
    std::vector<PictureChange> pictureChanges;
};

/// Follows every order in which the player can play the script: the main sequence one node per step,
/// nodes that go on at once within the same step, each choice of each "Speak" (a branch plays at the
/// point of its choice, "-1" continues the main sequence), what a "Black" holds while the screen is
/// black, and the end of the plot as soon as the main sequence is empty. Reports stage ids used while
/// not on stage, characters added twice, choices whose branch cannot play, choices that cannot jump,
/// branches never reached and nodes never played; and what the screen shows badly: a background that
/// changes as a cut just before or after a black fade instead of inside it, an old line left on a new
/// background at a tap, and an exit whose tap is followed by another that brings no new line.
PlayOrderResult CheckPlayOrder(const ScriptModel& script, DiagnosticList& diagnostics);

}  // namespace plotcheck
