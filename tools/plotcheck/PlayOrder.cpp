#include "tools/plotcheck/PlayOrder.h"

#include <map>
#include <unordered_set>

#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"
#include "tools/plotcheck/ScriptGrammar.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

struct StageMember {
    std::string id;
    std::string from;
};

/// The player's state between steps, reduced to what decides the following steps.
struct PlayState {
    std::size_t mainNext = 0;
    const ScriptBranch* branch = nullptr;  ///< the branch in progress (nodes still queued), or none
    std::size_t branchNext = 0;
    bool isBranch = false;
    std::string jumpId;                         ///< meaningful only while isBranch
    std::vector<StageMember> stage;             ///< in order of arrival; an id may appear twice
    std::map<std::string, int> departedAtLine;  ///< ids that left the stage, with the line that took them

    std::string Key() const {
        std::string key = std::to_string(mainNext) + '|' +
                          std::to_string(reinterpret_cast<std::uintptr_t>(branch)) + '|' +
                          std::to_string(branchNext) + '|' + (isBranch ? "B" + jumpId : "M");
        for (const StageMember& member : stage) key += '\x1f' + member.id + '\x1e' + member.from;
        key += '\x1d';
        for (const auto& [id, line] : departedAtLine) key += id + '\x1e' + std::to_string(line) + '\x1f';
        return key;
    }
};

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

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

    // One call of the player's step, with the steps that follow at once inside it.
    void Step(PlayState state) {
        std::unordered_set<std::string> thisStep;
        const LocatedElement* previous = nullptr;
        const ScriptBranch* previousBranch = nullptr;
        for (;;) {
            const std::string key = state.Key();
            if (!thisStep.insert(key).second) {
                Error(previous->line,
                      "the player loops here for ever within one step: the nodes that go on at "
                      "once lead back to this same point");
                return;
            }
            if (state.mainNext == m_script.main.size()) return;  // the plot ends
            if (previousBranch != nullptr && state.branch == nullptr) {
                ReportBranchRestart(*previous, *previousBranch, state);
            }
            if (!m_visited.insert(key).second) return;
            const LocatedElement* node = TakeNode(state, previousBranch);
            if (node == nullptr) return;  // an invalid-node message; reported where the choice is
            m_result.playedNodes.insert(node);
            previous = node;
            std::vector<const LocatedElement*> choices;
            switch (Play(*node, state, choices)) {
                case Outcome::AtOnce:
                    continue;
                case Outcome::NextStep:
                    EndStep(state);
                    m_pending.push_back(std::move(state));
                    return;
                case Outcome::Choices:
                    EndStep(state);
                    for (const LocatedElement* choice : choices) Choose(*choice, state);
                    return;
                case Outcome::Stop:
                    return;
            }
        }
    }

    // A node that goes on at once used up its branch: the step that follows is still in branch mode and
    // loads the branch of the last jump again.
    void ReportBranchRestart(const LocatedElement& previous, const ScriptBranch& ended,
                             const PlayState& state) {
        const ScriptBranch* branch = m_script.FindBranch(state.jumpId);
        if (branch == nullptr || branch->element->children.empty()) return;
        Error(previous.line,
              "<" + previous.name + "> ends branch " + Quoted(*ended.id) +
                  " and goes on at once: the player, still following a branch, starts branch " +
                  Quoted(state.jumpId) +
                  " (the last jump chosen) again from its first node; end a branch with a node "
                  "that waits for a tap");
    }

    const LocatedElement* TakeNode(PlayState& state, const ScriptBranch*& previousBranch) {
        if (!state.isBranch) {
            state.branch = nullptr;
            state.branchNext = 0;
            previousBranch = nullptr;
            return m_script.main[state.mainNext++];
        }
        if (state.branch == nullptr) {
            const ScriptBranch* branch = m_script.FindBranch(state.jumpId);
            if (branch == nullptr || branch->element->children.empty()) return nullptr;
            state.branch = branch;
            state.branchNext = 0;
            m_result.enteredBranches.insert(branch->element);
        }
        previousBranch = state.branch;
        const auto& nodes = state.branch->element->children;
        const LocatedElement* node = &nodes[state.branchNext++];
        if (state.branchNext == nodes.size()) {
            state.branch = nullptr;
            state.branchNext = 0;
        }
        return node;
    }

    static void EndStep(PlayState& state) {
        if (state.branch == nullptr) {
            state.isBranch = false;
            state.jumpId.clear();
        }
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
            const StageMember* speaker = RequireOnStage(node, id, state);
            if (speaker != nullptr && node.Attribute("SendMessage") == Gal::kQuitMessage) {
                Leave(state, id, node.line);
            }
            if (node.children.empty()) return Outcome::NextStep;
            for (const LocatedElement& child : node.children) {
                if (child.name == "Choice") choices.push_back(&child);
            }
            return choices.empty() ? Outcome::Stop : Outcome::Choices;
        }
        if (node.name == "AddCharacter") {
            if (FindMember(state, id) != nullptr) {
                Warning(node.line,
                        "stage id " + Quoted(id) +
                            " is already on stage here; later nodes with this id reach the character "
                            "added first");
            }
            state.stage.push_back({id, node.Attribute("From").value_or("")});
            state.departedAtLine.erase(id);
        } else if (node.name == "ChangeCharacterImg") {
            if (const StageMember* member = RequireOnStage(node, id, state)) {
                m_result.pictureChanges.push_back({&node, member->from});
            }
        } else if (node.name == "DeleteCharacter") {
            if (RequireOnStage(node, id, state) != nullptr) Leave(state, id, node.line);
        } else if (node.name == "ExitGame") {
            for (const StageMember& member : state.stage) state.departedAtLine[member.id] = node.line;
            state.stage.clear();
            return Outcome::Stop;
        }
        switch (kind->flow) {
            case NodeFlow::AtOnce:
                return Outcome::AtOnce;
            case NodeFlow::EndsPlot:
                return Outcome::Stop;
            case NodeFlow::WaitsForTap:
            case NodeFlow::AfterFade:
                break;
        }
        return Outcome::NextStep;
    }

    static const StageMember* FindMember(const PlayState& state, std::string_view id) {
        for (const StageMember& member : state.stage) {
            if (member.id == id) return &member;
        }
        return nullptr;
    }

    static void Leave(PlayState& state, const std::string& id, int line) {
        for (auto it = state.stage.begin(); it != state.stage.end(); ++it) {
            if (it->id == id) {
                state.stage.erase(it);
                break;
            }
        }
        if (FindMember(state, id) == nullptr) state.departedAtLine[id] = line;
    }

    const StageMember* RequireOnStage(const LocatedElement& node, const std::string& id,
                                      const PlayState& state) {
        if (!node.Attribute("CharacterID")) return nullptr;  // reported as a missing attribute
        if (const StageMember* member = FindMember(state, id)) return member;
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
