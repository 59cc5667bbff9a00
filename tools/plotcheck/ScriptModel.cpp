/*
 * Turns the text of a script into a ScriptModel and reports what is wrong with its structure. The
 * text is parsed into an element tree, the sections are sorted into the main sequence, branches,
 * tracks and title pictures, and then nodes, branches and tracks are checked against the grammar
 * tables and each other. The main sequence and the branches point into the tree owned by the
 * model, so the tree must not be changed once the sections are read. Only a parse error prevents a
 * model; other findings go to the diagnostics and the model is still returned.
 */
#include "tools/plotcheck/ScriptModel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "game/story/PlotMessages.h"
#include "game/story/PlotScript.h"
#include "tools/plotcheck/NameSuggestion.h"
#include "tools/plotcheck/ScriptGrammar.h"

namespace plotcheck {
namespace {

namespace Gal = ScenesScripts::GalPlot;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Shared ending of both jump errors in CheckChoice. It starts with a colon because it is appended
// straight to the sentence before it.
constexpr const char* kUnansweredChoice =
    ": pressing it shows the pop-up '致命错误' / '无效的剧情结点' once and the next tap goes on with the "
    "main sequence, so the choice gets no answer";

// Empty text counts as blank too, since the search finds no other character in it.
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// Works on one model for one pass: ReadSections comes first and fills the lists that the Check
// methods read. Running ReadSections twice would append every node, branch and track again.
class ScriptReader {
public:
    ScriptReader(ScriptModel& model, DiagnosticList& diagnostics)
        : m_model(model), m_diagnostics(diagnostics) {}

    // Sorts sections in the order they are written, and a section that occurs twice adds to the
    // same lists. An unknown section ends the reading, as it does in the player, so whatever
    // follows is absent from the model. With a misspelled section before <AudioList>, for example,
    // CheckTracks also reports the missing 'Normally' track.
    void ReadSections() {
        for (const LocatedElement& section : m_model.root.children) {
            if (section.name == "title") {
                ReadTitle(section);
            } else if (section.name == "Synopsis") {
                // kept by the player and shown nowhere: nothing to check
            } else if (section.name == "BranchPlot") {
                for (const LocatedElement& branch : section.children) {
                    // A branch without an ID is kept as well, so that its nodes are still checked
                    // and CheckBranches can report it.
                    m_model.branches.push_back({branch.Attribute("ID"), &branch});
                }
            } else if (section.name == "MainPlot") {
                for (const LocatedElement& node : section.children) m_model.main.push_back(&node);
            } else if (section.name == "AudioList") {
                ReadTracks(section);
            } else {
                Error(section.line, "unknown section <" + section.name + ">" +
                                        DidYouMean(section.name, SectionNames()) +
                                        ": the player stops reading the script here and ignores everything "
                                        "after it; sections are " +
                                        JoinNames(SectionNames()));
                return;
            }
        }
    }

    // Needs the complete branch list, because a choice may jump to a branch written further down.
    void CheckNodes() {
        for (const LocatedElement* node : m_model.main) CheckNode(*node);
        for (const ScriptBranch& branch : m_model.branches) {
            for (const LocatedElement& node : branch.element->children) CheckNode(node);
        }
    }

    void CheckBranches() {
        for (std::size_t index = 0; index < m_model.branches.size(); ++index) {
            const ScriptBranch& branch = m_model.branches[index];
            const int line = branch.element->line;
            if (!branch.id) {
                Error(line, "branch <" + branch.element->name +
                                "> has no 'ID' attribute, so no choice can jump to it");
                continue;
            }
            if (*branch.id == Gal::kReturnToMainJumpId) {
                Error(line,
                      "branch ID '-1' is reserved: a choice with JumpID '-1' returns to the main sequence, "
                      "so this branch can never play");
            }
            // FindBranch returns the first match, and this branch matches itself, so the result is
            // not null here. A different address means an earlier branch has the same ID: with two
            // branches "a", the first passes and the second gets the warning. An empty duplicate
            // gets only the duplicate warning.
            const ScriptBranch* first = m_model.FindBranch(*branch.id);
            if (first != &branch) {
                Warning(line, "branch ID " + Quoted(*branch.id) + " is already used on line " +
                                  std::to_string(first->element->line) +
                                  "; choices only ever reach the first branch with that ID");
            } else if (branch.element->children.empty()) {
                Warning(line, "branch " + Quoted(*branch.id) + " has no nodes");
            }
        }
    }

    void CheckTracks() {
        if (!m_model.FindTrack(Gal::kNormalTrackName)) {
            // Without any <AudioList> there is no better place to point at than the root element.
            Error(m_audioListLine > 0 ? m_audioListLine : m_model.root.line,
                  "the audio list has no track named 'Normally'; the player starts it when the "
                  "title card closes and whenever another track has ended" +
                      m_model.TrackNameHint(Gal::kNormalTrackName));
        }
    }

private:
    void ReadTitle(const LocatedElement& section) {
        m_model.hasTitle = true;
        for (const LocatedElement& child : section.children) {
            if (child.name == "text") {
            } else if (child.name == "img") {
                m_model.titlePictures.push_back({child.text, child.line});
            } else {
                Error(child.line,
                      "unknown child <" + child.name + "> of <title>" +
                          DidYouMean(child.name, {"text", "img"}) +
                          ": the player shows an error pop-up and skips it; only <text> and <img> "
                          "are read");
            }
        }
        // Pictures add up over all <title> sections read so far, so a second section without <img>
        // gives no warning if an earlier one had a picture.
        if (m_model.titlePictures.empty()) {
            Warning(section.line, "the title card is shown without a picture: <title> has no <img> yet");
        }
    }

    void ReadTracks(const LocatedElement& section) {
        if (m_audioListLine == 0) m_audioListLine = section.line;
        for (const LocatedElement& track : section.children) {
            const std::optional<std::string> path = track.Attribute("Path");
            if (!path) Error(track.line, "track " + Quoted(track.text) + " has no 'Path' attribute");
            if (track.text.empty()) Warning(track.line, "track without a name (its text is empty)");
            // The lookup has to come before the push_back below; afterwards a new name would find
            // itself and every track would look like a duplicate. Duplicates are still stored,
            // which changes no lookup because FindTrack returns the first match.
            if (const ScriptTrack* earlier = m_model.FindTrack(track.text)) {
                Warning(track.line, "track name " + Quoted(track.text) + " is already used on line " +
                                        std::to_string(earlier->line) + "; only the first one ever plays");
            }
            m_model.tracks.push_back({track.text, path, track.line});
        }
    }

    // Checks one node against its NodeKind: first the required attributes, then unknown ones, then
    // text and children. An unknown kind stops after one error, since there are no rules to hold
    // it against. CheckDarkNodes calls back into this method, but "Black" and "Speak" may not
    // stand in a "Black", so the recursion ends after one level.
    void CheckNode(const LocatedElement& node) {
        const NodeKind* kind = FindNodeKind(node.name);
        if (kind == nullptr) {
            std::string message = "unknown node <" + node.name + ">" + DidYouMean(node.name, NodeKindNames());
            if (node.name == "Choice") message += "; <Choice> is only read inside <Speak>";
            Error(node.line, message + ": the player does nothing with it and waits for the next tap");
            return;
        }
        for (std::string_view required : kind->requiredAttributes) RequireAttribute(node, required);
        // Required and optional names are joined so that the warning can suggest either sort for a
        // misspelled attribute.
        std::vector<std::string_view> known = kind->requiredAttributes;
        known.insert(known.end(), kind->optionalAttributes.begin(), kind->optionalAttributes.end());
        for (const auto& [attribute, value] : node.attributes) {
            if (std::find(known.begin(), known.end(), attribute) == known.end()) {
                Warning(node.line, "<" + node.name + "> has an attribute '" + attribute +
                                       "' that the player ignores" + DidYouMean(attribute, known));
            }
        }
        if (kind->needsText && IsBlank(node.text)) {
            Error(node.line, "<" + node.name + "> needs a track name as its text");
        }
        if (node.name == "Speak") {
            CheckSpeak(node);
        } else if (node.name == "Black") {
            CheckDarkNodes(node);
        } else if (node.name == "AddCharacter") {
            if (const auto entrance = node.Attribute("SendMessage")) CheckEntrance(node, *entrance);
        } else if (!node.children.empty()) {
            Warning(node.line, "the child elements of <" + node.name + "> are ignored");
        }
    }

    // What a black fade holds is played at once while the screen is black; nothing there waits for a tap.
    void CheckDarkNodes(const LocatedElement& black) {
        for (const LocatedElement& node : black.children) {
            const NodeKind* kind = FindNodeKind(node.name);
            if (kind == nullptr) {
                Error(node.line, "unknown node <" + node.name + "> inside <Black>" +
                                     DidYouMean(node.name, DarkNodeKindNames()) +
                                     ": the player ignores it; a <Black> holds " +
                                     JoinNames(DarkNodeKindNames()));
            } else if (!kind->playsInTheDark) {
                Error(node.line, "<" + node.name +
                                     "> inside <Black> is not played: while the screen is black the player "
                                     "only plays " +
                                     JoinNames(DarkNodeKindNames()) + "; put it after the <Black>");
            } else {
                // Permitted kinds follow the same attribute and text rules in the dark as outside.
                CheckNode(node);
            }
        }
    }

    // Reports a missing attribute and adds any attribute of the node that SuggestName links to the
    // required name, so a misspelling shows up in the same message. An attribute that is present
    // with an empty value passes.
    void RequireAttribute(const LocatedElement& node, std::string_view required) {
        if (node.Attribute(required)) return;
        std::string message =
            "<" + node.name + "> is missing its required attribute '" + std::string(required) + "'";
        for (const auto& [attribute, value] : node.attributes) {
            if (SuggestName(attribute, {required})) message += " (it has '" + attribute + "')";
        }
        Error(node.line, message);
    }

    // "{Name}" is the only placeholder; any other word in braces is shown as written.
    void CheckPlaceholders(const LocatedElement& node, std::string_view content) {
        // The search goes on one character after the last '{', not after its '}', so nested braces
        // are seen. In "{a{Name}" the first word is "a{Name", which is not all letters and is
        // skipped; the next search starts at 1, finds the brace at 2 and reads "Name". An unclosed
        // brace ends the check.
        for (std::size_t open = content.find('{'); open != std::string_view::npos;
             open = content.find('{', open + 1)) {
            const std::size_t close = content.find('}', open);
            if (close == std::string_view::npos) return;
            const std::string_view word = content.substr(open + 1, close - open - 1);
            const bool isWord =
                !word.empty() && word.size() <= 20 && std::all_of(word.begin(), word.end(), [](char c) {
                    // isalpha is only defined for unsigned char values and EOF, so a negative char
                    // from non-ASCII text must be cast first.
                    return std::isalpha(static_cast<unsigned char>(c));
                });
            if (isWord && word != "Name") {
                Warning(node.line, "placeholder '{" + std::string(word) +
                                       "}' is shown as written; the only placeholder is {Name}");
            }
        }
    }

    void CheckSpeak(const LocatedElement& node) {
        if (const auto content = node.Attribute("Content")) CheckPlaceholders(node, *content);
        if (const auto message = node.Attribute("SendMessage")) {
            // The player's own parser decides what is valid, and its exception means an unknown
            // message. CharacterMessageNames serves only the wording of the error.
            try {
                if (Gal::ParseCharacterMessage(*message) == Gal::CharacterMessage::Quit) {
                    Warning(node.line,
                            "SendMessage 'Quit' on <Speak> only fades the picture out: the character "
                            "stays on the stage list and later nodes reach a removed picture; use "
                            "<DeleteCharacter>");
                }
            } catch (const Gal::DamagedScriptError&) {
                Error(node.line, "unknown character message " + Quoted(*message) +
                                     DidYouMean(*message, CharacterMessageNames()) +
                                     ": the player reports damaged script text; messages are " +
                                     JoinNames(CharacterMessageNames()));
            }
        }
        if (const auto voice = node.Attribute("AudioPath")) CheckVoiceFile(node, *voice);
        if (node.children.empty()) return;
        // A <Speak> without children simply waits for a tap; one with children must contain at
        // least one <Choice>. Other children are warned about singly and do not count.
        bool anyChoice = false;
        for (const LocatedElement& child : node.children) {
            if (child.name != "Choice") {
                Warning(child.line, "<" + child.name + "> inside <Speak> is ignored; only <Choice> is read" +
                                        DidYouMean(child.name, {"Choice"}));
                continue;
            }
            anyChoice = true;
            CheckChoice(child);
        }
        if (!anyChoice) {
            Error(node.line,
                  "<Speak> has child elements but no <Choice>: the player waits for a choice that is "
                  "never offered and the plot cannot go on");
        }
    }

    // The voice file is looked up below the player's data folder: a value that climbs out of the voice
    // folder would read some other file of the player's.
    void CheckVoiceFile(const LocatedElement& node, std::string_view voice) {
        const std::filesystem::path path(voice);
        // Whole path parts are compared, so "a..b" passes, while "x/../y" is refused even though
        // it would end up in the same folder.
        const bool climbs =
            std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
        // The empty test must stay ahead of front(), which is undefined on an empty view.
        if (voice.empty() || path.is_absolute() || climbs || voice.front() == '\\') {
            Error(node.line,
                  "AudioPath " + Quoted(voice) +
                      " must name a file inside the voice folder (no '..', not absolute, not empty)");
        }
    }

    // Tests the jump target against the branch list. FindBranch takes the first branch with the
    // ID, so an empty first branch is an error even if a later duplicate has nodes.
    void CheckChoice(const LocatedElement& choice) {
        const std::optional<std::string> jump = choice.Attribute("JumpID");
        if (!jump) {
            RequireAttribute(choice, "JumpID");
            return;
        }
        if (IsBlank(choice.text)) Warning(choice.line, "<Choice> has no caption (its text is empty)");
        // '-1' goes back to the main sequence and needs no branch, so it must leave before the
        // lookup.
        if (*jump == Gal::kReturnToMainJumpId) return;
        const ScriptBranch* branch = m_model.FindBranch(*jump);
        if (branch == nullptr) {
            Error(choice.line, "<Choice> jumps to branch " + Quoted(*jump) +
                                   ", but the script has no branch with that ID" + kUnansweredChoice);
        } else if (branch->element->children.empty()) {
            Error(choice.line, "<Choice> jumps to branch " + Quoted(*jump) + " (line " +
                                   std::to_string(branch->element->line) + "), which has no nodes" +
                                   kUnansweredChoice);
        }
    }

    // Parses only to see whether the parser throws; the parsed entrance itself is not needed.
    void CheckEntrance(const LocatedElement& node, std::string_view entrance) {
        try {
            Gal::ParseCharacterEntrance(entrance);
        } catch (const Gal::DamagedScriptError&) {
            Error(node.line, "unknown entrance " + Quoted(entrance) + DidYouMean(entrance, EntranceNames()) +
                                 ": the player reports damaged script text; entrances are " +
                                 JoinNames(EntranceNames()));
        }
    }

    void Error(int line, std::string message) { m_diagnostics.Error(m_model.file, line, std::move(message)); }
    void Warning(int line, std::string message) {
        m_diagnostics.Warning(m_model.file, line, std::move(message));
    }

    ScriptModel& m_model;
    DiagnosticList& m_diagnostics;
    // Line of the first <AudioList>; 0 means none has been read.
    int m_audioListLine = 0;
};

}  // namespace

const ScriptTrack* ScriptModel::FindTrack(std::string_view name) const {
    for (const ScriptTrack& track : tracks) {
        if (track.name == name) return &track;
    }
    return nullptr;
}

// Gives a hint for a name that FindTrack did not match. Blanks around a track's name are removed
// before comparing, but the message quotes the name as stored, so stray blanks become visible. The
// first track that fits is used; without one the result is empty and can be appended as it is.
std::string ScriptModel::TrackNameHint(std::string_view name) const {
    for (const ScriptTrack& track : tracks) {
        const std::size_t first = track.name.find_first_not_of(" \t\r\n");
        const std::size_t last = track.name.find_last_not_of(" \t\r\n");
        // A blank name has no first character, and substr would throw for npos. For " Normally",
        // first is 1 and last is 8, so 8 characters are kept.
        const std::string trimmed =
            first == std::string::npos ? "" : track.name.substr(first, last - first + 1);
        if (SuggestName(name, {trimmed})) {
            return " (the track on line " + std::to_string(track.line) + " is named '" + track.name +
                   "'; names are compared exactly)";
        }
    }
    return "";
}

const ScriptBranch* ScriptModel::FindBranch(std::string_view id) const {
    for (const ScriptBranch& branch : branches) {
        // An absent ID compares unequal to any string, even an empty one, so a branch without an
        // ID is never returned.
        if (branch.id == id) return &branch;
    }
    return nullptr;
}

// Returns nullopt only when the XML cannot be parsed, after reporting the parser's line and
// message. A returned model may still have errors, so callers must look at the diagnostics as
// well.
std::optional<ScriptModel> ReadScriptModel(std::string file, std::string_view text,
                                           DiagnosticList& diagnostics) {
    ScriptModel model;
    model.file = std::move(file);
    try {
        model.root = ParseLocatedXml(text);
    } catch (const LocatedXmlError& error) {
        diagnostics.Error(model.file, error.line(), error.what());
        return std::nullopt;
    }
    // The reader keeps references to the model and the diagnostics, and the tree must be in place
    // before it starts, since it stores addresses of the tree's elements.
    ScriptReader reader(model, diagnostics);
    reader.ReadSections();
    if (!model.hasTitle)
        diagnostics.Warning(model.file, model.root.line, "the script has no <title> section");
    reader.CheckNodes();
    reader.CheckBranches();
    reader.CheckTracks();
    return model;
}

}  // namespace plotcheck
