#include "tools/plotcheck/PlayOrder.h"

#include <map>
#include <unordered_set>

#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"
#include "tools/plotcheck/ScriptGrammar.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

/// Arrivals of one stage id from the same character table section, one after another.
struct ArrivalRun {
    std::string from;
    int count = 0;
};

/// Who is on stage. Every use of the stage asks about one stage id: whether it is there, which
/// section its oldest arrival came from (the one later nodes reach), and taking that oldest arrival
/// off; so the stage is kept per id, each id's arrivals oldest first as runs of the same section.
/// That form is the same for every order of play that leaves the same arrivals, and it stays small
/// when a script keeps adding an id that is already there, so the state's key does not grow with it.
class Stage {
public:
    /// The section of the oldest arrival still on stage with this id, or nullptr.
    const std::string* Find(const std::string& id) const {
        const auto found = m_arrivals.find(id);
        return found == m_arrivals.end() ? nullptr : &found->second.front().from;
    }
    void Add(const std::string& id, const std::string& from) {
        std::vector<ArrivalRun>& runs = m_arrivals[id];
        if (runs.empty() || runs.back().from != from) runs.push_back({from, 0});
        ++runs.back().count;
    }
    /// Takes the oldest arrival of `id` off; true when no arrival of it is left.
    bool LeaveOldest(const std::string& id) {
        const auto found = m_arrivals.find(id);
        if (found == m_arrivals.end()) return true;
        std::vector<ArrivalRun>& runs = found->second;
        if (--runs.front().count == 0) runs.erase(runs.begin());
        if (!runs.empty()) return false;
        m_arrivals.erase(found);
        return true;
    }
    template <typename Visit>
    void ForEachId(Visit visit) const {
        for (const auto& [id, runs] : m_arrivals) visit(id);
    }
    void Clear() { m_arrivals.clear(); }

    void AppendKey(std::string& key) const {
        for (const auto& [id, runs] : m_arrivals) {
            key += '\x1f' + id;
            for (const ArrivalRun& run : runs) key += '\x1e' + run.from + '*' + std::to_string(run.count);
        }
    }

private:
    std::map<std::string, std::vector<ArrivalRun>> m_arrivals;
};

/// The player's state between steps, reduced to what decides the following steps and what the screen
/// shows at a tap.
struct PlayState {
    std::size_t mainNext = 0;
    const ScriptBranch* branch = nullptr;  ///< the branch in progress (nodes still queued), or none
    std::size_t branchNext = 0;
    bool isBranch = false;
    std::string jumpId;                         ///< meaningful only while isBranch
    Stage stage;                                ///< an id may have arrived more than once
    std::map<std::string, int> departedAtLine;  ///< ids that left the stage, with the line that took them

    bool dialogShown = true;
    bool lineShown = false;       ///< the dialogue box holds a typed line
    int staleBackgroundLine = 0;  ///< a background change since that line was typed, or 0
    int fadeLine = 0;             ///< this step starts when the black fade of this line has ended, or 0
    int pendingExitLine = 0;      ///< this step starts with the tap after this exit, or 0
    std::string pendingExitId;

    bool StaleLineShown() const { return dialogShown && lineShown && staleBackgroundLine != 0; }

    std::string Key() const {
        std::string key = std::to_string(mainNext) + '|' +
                          std::to_string(reinterpret_cast<std::uintptr_t>(branch)) + '|' +
                          std::to_string(branchNext) + '|' + (isBranch ? "B" + jumpId : "M");
        stage.AppendKey(key);
        key += '\x1d';
        for (const auto& [id, line] : departedAtLine) key += id + '\x1e' + std::to_string(line) + '\x1f';
        key += '\x1d' + std::string(dialogShown ? "D" : "d") + (lineShown ? "L" : "l") +
               std::to_string(staleBackgroundLine) + '|' + std::to_string(fadeLine) + '|' +
               std::to_string(pendingExitLine);
        return key;
    }
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool ShowsNothingNew(const LocatedElement& node) {
    return node.name == "DeleteCharacter" || node.name == "Black" || node.name == "ExitGame";
}

class PlayOrderWalker {
public:
    PlayOrderWalker(const ScriptModel& script, DiagnosticList& diagnostics)
        : m_script(script), m_diagnostics(diagnostics) {}

    PlayOrderResult Run() {
        m_pending.push_back(PlayState{});
        while (!m_pending.empty()) {
            PlayState state = std::move(m_pending.back());
            m_pending.pop_back();
            Step(std::move(state));
            if (m_visited.size() > kMaximumStates) {
                m_diagnostics.Warning(
                    m_script.file, m_script.root.line,
                    "the script has too many play paths to follow them all; the stage checks "
                    "stopped early");
                return std::move(m_result);
            }
        }
        ReportUnplayed();
        return std::move(m_result);
    }

private:
    static constexpr std::size_t kMaximumStates = 200000;

    enum class Outcome { AtOnce, NextStep, Choices, Stop };

    // One call of the player's step, with the steps that follow at once inside it. Every turn takes a
    // node (a branch's last node ends branch mode), so the chain always ends.
    void Step(PlayState state) {
        int cutBeforeFade = 0;  // a background change in this step, before a fade would start
        for (;;) {
            if (state.mainNext == m_script.main.size()) return;  // the plot ends
            if (!m_visited.insert(state.Key()).second) return;
            const LocatedElement* node = TakeNode(state);
            if (node == nullptr) {
                // The invalid-node pop-up (reported where the choice is); the next tap goes on with the
                // main sequence.
                state.fadeLine = 0;
                state.pendingExitLine = 0;
                m_pending.push_back(std::move(state));
                return;
            }
            m_result.playedNodes.insert(node);
            if (node->name == "ChangeBackImg") {
                if (state.fadeLine != 0) ReportCutAfterFade(*node, state.fadeLine);
                cutBeforeFade = node->line;
            }
            const bool staleBefore = state.StaleLineShown();
            std::vector<const LocatedElement*> choices;
            const Outcome outcome = Play(*node, state, choices);
            if (outcome == Outcome::AtOnce) continue;

            if (node->name == "Black" && cutBeforeFade != 0) {
                Warning(cutBeforeFade, "the background changes just before the black fade of line " +
                                           std::to_string(node->line) +
                                           " starts: it appears as a cut while the screen is still "
                                           "bright; put the <ChangeBackImg> inside that <Black>");
            } else if (node->name == "Black" ? staleBefore : state.StaleLineShown()) {
                ReportStaleLine(*node, state.staleBackgroundLine);
            }
            if (state.pendingExitLine != 0 && ShowsNothingNew(*node)) ReportEmptyExit(*node, state);
            state.fadeLine = node->name == "Black" ? node->line : 0;
            state.pendingExitLine = node->name == "DeleteCharacter" ? node->line : 0;
            state.pendingExitId =
                node->name == "DeleteCharacter" ? node->Attribute("CharacterID").value_or("") : "";
            switch (outcome) {
                case Outcome::NextStep:
                    m_pending.push_back(std::move(state));
                    return;
                case Outcome::Choices:
                    for (const LocatedElement* choice : choices) Choose(*choice, state);
                    return;
                case Outcome::AtOnce:
                case Outcome::Stop:
                    return;
            }
        }
    }

    void ReportCutAfterFade(const LocatedElement& node, int fadeLine) {
        Warning(node.line, "<ChangeBackImg> plays when the black fade of line " + std::to_string(fadeLine) +
                               " has ended: the new background appears as a cut on a bright screen; put "
                               "it inside that <Black> to change the scene while the screen is black");
    }

    void ReportStaleLine(const LocatedElement& node, int backgroundLine) {
        Warning(node.line, "<" + node.name +
                               "> shows the dialogue box with the line typed before the background "
                               "change on line " +
                               std::to_string(backgroundLine) + ", now on the new background, " +
                               (node.name == "Black" ? "through the black fade" : "until the next tap") +
                               "; type a new line first, or change the background inside a <Black>, "
                               "which empties the box");
    }

    void ReportEmptyExit(const LocatedElement& next, const PlayState& state) {
        std::string message = Quoted(state.pendingExitId) +
                              " leaves on a tap that brings no new line, and the next tap brings none "
                              "either: it only ";
        if (next.name == "Black") {
            message += "starts the black fade of line " + std::to_string(next.line) +
                       "; put the <DeleteCharacter> inside that <Black>, where a character leaves at "
                       "once while the screen is black";
        } else if (next.name == "ExitGame") {
            message += "plays the <ExitGame> of line " + std::to_string(next.line) +
                       ", which sends everyone off anyway; leave the exit to it";
        } else {
            message += "takes another character off (line " + std::to_string(next.line) +
                       "); let them leave together inside a <Black>, or give them a line between";
        }
        Warning(state.pendingExitLine, std::move(message));
    }

    // The player takes the next node of the branch in progress, or of the main sequence. Taking a
    // branch's last node ends branch mode before that node plays, so what it chains into at once
    // comes from the main sequence.
    const LocatedElement* TakeNode(PlayState& state) {
        if (!state.isBranch) {
            state.branch = nullptr;
            state.branchNext = 0;
            return m_script.main[state.mainNext++];
        }
        if (state.branch == nullptr) {
            const ScriptBranch* branch = m_script.FindBranch(state.jumpId);
            if (branch == nullptr || branch->element->children.empty()) {
                state.isBranch = false;
                state.jumpId.clear();
                return nullptr;
            }
            state.branch = branch;
            state.branchNext = 0;
            m_result.enteredBranches.insert(branch->element);
        }
        const auto& nodes = state.branch->element->children;
        const LocatedElement* node = &nodes[state.branchNext++];
        if (state.branchNext == nodes.size()) {
            state.branch = nullptr;
            state.branchNext = 0;
            state.isBranch = false;
            state.jumpId.clear();
        }
        return node;
    }

    void Choose(const LocatedElement& choice, const PlayState& before) {
        const std::optional<std::string> jump = choice.Attribute("JumpID");
        if (!jump) return;
        PlayState state = before;
        if (*jump == Gal::kReturnToMainJumpId) {
            state.isBranch = false;
            state.jumpId.clear();
        } else {
            if (state.mainNext == m_script.main.size()) {
                Error(choice.line,
                      "choice jumps to branch " + Quoted(*jump) +
                          " from the last node of the main sequence: the plot ends as soon as the "
                          "main sequence is empty, so pressing it ends the plot and the branch never "
                          "plays; add a main node after this one");
                return;
            }
            if (state.branch != nullptr) {
                Warning(choice.line,
                        "choice jumps to branch " + Quoted(*jump) + ", but branch " +
                            Quoted(*state.branch->id) +
                            " still has nodes after this one: the player goes on with that branch and "
                            "never takes the jump; only '-1' or a choice on a branch's last node "
                            "changes the way");
            }
            state.isBranch = true;
            state.jumpId = *jump;
        }
        m_pending.push_back(std::move(state));
    }

    Outcome Play(const LocatedElement& node, PlayState& state, std::vector<const LocatedElement*>& choices) {
        const NodeKind* kind = FindNodeKind(node.name);
        if (kind == nullptr) return Outcome::NextStep;
        const std::string id = node.Attribute("CharacterID").value_or("");
        if (node.name == "Speak") {
            const std::string* speaker = RequireOnStage(node, id, state);
            if (speaker != nullptr && node.Attribute("SendMessage") == Gal::kQuitMessage) {
                Leave(state, id, node.line);
            }
            if (node.Attribute("Content")) {
                state.lineShown = true;
                state.staleBackgroundLine = 0;
            }
            if (node.children.empty()) return Outcome::NextStep;
            for (const LocatedElement& child : node.children) {
                if (child.name == "Choice") choices.push_back(&child);
            }
            return choices.empty() ? Outcome::Stop : Outcome::Choices;
        }
        if (node.name == "ExitGame") {
            state.stage.ForEachId(
                [&](const std::string& member) { state.departedAtLine[member] = node.line; });
            state.stage.Clear();
            return Outcome::Stop;
        }
        if (node.name == "Black") {
            // Played when the screen is black, before the next step: the box is emptied first.
            if (!node.children.empty()) {
                state.lineShown = false;
                state.staleBackgroundLine = 0;
            }
            for (const LocatedElement& child : node.children) {
                const NodeKind* childKind = FindNodeKind(child.name);
                if (childKind != nullptr && childKind->playsInTheDark) PlayOnStage(child, state);
            }
        } else {
            PlayOnStage(node, state);
        }
        if (node.name == "ChangeBackImg" && state.lineShown) state.staleBackgroundLine = node.line;
        if (node.name == "SetDialogHide") state.dialogShown = false;
        if (node.name == "SetDialogShow") state.dialogShown = true;
        return kind->flow == NodeFlow::AtOnce ? Outcome::AtOnce : Outcome::NextStep;
    }

    // What a node does to the stage.
    void PlayOnStage(const LocatedElement& node, PlayState& state) {
        const std::string id = node.Attribute("CharacterID").value_or("");
        if (node.name == "AddCharacter") {
            if (state.stage.Find(id) != nullptr) {
                Warning(node.line,
                        "stage id " + Quoted(id) +
                            " is already on stage here; later nodes with this id reach the character "
                            "added first");
            }
            state.stage.Add(id, node.Attribute("From").value_or(""));
            state.departedAtLine.erase(id);
        } else if (node.name == "ChangeCharacterImg") {
            if (const std::string* from = RequireOnStage(node, id, state)) {
                m_result.pictureChanges.push_back({&node, *from});
            }
        } else if (node.name == "DeleteCharacter") {
            if (RequireOnStage(node, id, state) != nullptr) Leave(state, id, node.line);
        }
    }

    static void Leave(PlayState& state, const std::string& id, int line) {
        if (state.stage.LeaveOldest(id)) state.departedAtLine[id] = line;
    }

    /// The section the id's oldest arrival came from, or nullptr (reported) when it is not on stage.
    const std::string* RequireOnStage(const LocatedElement& node, const std::string& id,
                                      const PlayState& state) {
        if (!node.Attribute("CharacterID")) return nullptr;  // reported as a missing attribute
        if (const std::string* from = state.stage.Find(id)) return from;
        const auto departed = state.departedAtLine.find(id);
        if (departed != state.departedAtLine.end()) {
            Error(node.line, "stage id " + Quoted(id) + " is used after it left the stage on line " +
                                 std::to_string(departed->second));
        } else {
            Error(node.line, "stage id " + Quoted(id) + " is used before an <AddCharacter> puts it on stage");
        }
        return nullptr;
    }

    void ReportUnplayed() {
        ReportUnplayedRun(m_script.main);
        for (const ScriptBranch& branch : m_script.branches) {
            if (!branch.id || m_script.FindBranch(*branch.id) != &branch) continue;  // reported by the reader
            if (branch.element->children.empty()) continue;
            if (m_result.enteredBranches.count(branch.element) == 0) {
                Warning(branch.element->line,
                        "branch " + Quoted(*branch.id) +
                            " is never reached: no choice the player can make plays it");
                continue;
            }
            std::vector<const LocatedElement*> nodes;
            for (const LocatedElement& node : branch.element->children) nodes.push_back(&node);
            ReportUnplayedRun(nodes);
        }
    }

    // One warning per run of nodes that no play path reaches.
    void ReportUnplayedRun(const std::vector<const LocatedElement*>& nodes) {
        bool previousPlayed = true;
        for (const LocatedElement* node : nodes) {
            const bool played = m_result.playedNodes.count(node) != 0;
            if (!played && previousPlayed) {
                Warning(node->line, "<" + node->name + "> is never played: no play path reaches it");
            }
            previousPlayed = played;
        }
    }

    void Error(int line, std::string message) {
        m_diagnostics.Error(m_script.file, line, std::move(message));
    }
    void Warning(int line, std::string message) {
        m_diagnostics.Warning(m_script.file, line, std::move(message));
    }

    const ScriptModel& m_script;
    DiagnosticList& m_diagnostics;
    std::vector<PlayState> m_pending;
    std::unordered_set<std::string> m_visited;
    PlayOrderResult m_result;
};

}  // namespace

PlayOrderResult CheckPlayOrder(const ScriptModel& script, DiagnosticList& diagnostics) {
    return PlayOrderWalker(script, diagnostics).Run();
}

}  // namespace plotcheck
