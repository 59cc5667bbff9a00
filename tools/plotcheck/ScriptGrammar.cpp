/*
 * Holds the vocabulary of a script as fixed tables, which the checks use both to decide what is
 * valid and to list or suggest names in their messages. Each table is a function-local static,
 * built on the first call, so references and pointers into it stay valid afterwards.
 */
#include "tools/plotcheck/ScriptGrammar.h"

namespace plotcheck {
namespace {

// Flow and playsInTheDark are independent: "DeleteCharacter" waits for a tap in the main sequence,
// yet may also stand inside a "Black".
const std::vector<NodeKind>& NodeKinds() {
    static const std::vector<NodeKind> kinds = {
        {"Speak", {"CharacterID", "Content"}, {"SendMessage", "AudioPath"}, NodeFlow::WaitsForTap},
        {"AddCharacter", {"From", "CharacterID"}, {"SendMessage"}, NodeFlow::AtOnce, false, true},
        {"DeleteCharacter", {"CharacterID"}, {}, NodeFlow::WaitsForTap, false, true},
        {"ChangeCharacterImg", {"CharacterID", "Img"}, {}, NodeFlow::AtOnce, false, true},
        {"ChangeBackImg", {"Path"}, {}, NodeFlow::AtOnce, false, true},
        {"ChangeBackAudio", {}, {}, NodeFlow::AtOnce, true, true},
        {"SetDialogShow", {}, {}, NodeFlow::WaitsForTap},
        {"SetDialogHide", {}, {}, NodeFlow::WaitsForTap},
        {"Black", {}, {}, NodeFlow::AfterFade},
        {"ExitGame", {}, {}, NodeFlow::EndsPlot},
    };
    return kinds;
}

}  // namespace

// The comparison is case-sensitive, so "speak" gives nullptr. The result points into the static
// table and must not be freed.
const NodeKind* FindNodeKind(std::string_view elementName) {
    for (const NodeKind& kind : NodeKinds()) {
        if (kind.name == elementName) return &kind;
    }
    return nullptr;
}

std::vector<std::string_view> NodeKindNames() {
    std::vector<std::string_view> names;
    for (const NodeKind& kind : NodeKinds()) names.push_back(kind.name);
    return names;
}

std::vector<std::string_view> DarkNodeKindNames() {
    std::vector<std::string_view> names;
    for (const NodeKind& kind : NodeKinds()) {
        if (kind.playsInTheDark) names.push_back(kind.name);
    }
    return names;
}

// ReadSections compares against its own literals; a name added only here would be suggested to the
// writer but still rejected.
const std::vector<std::string_view>& SectionNames() {
    static const std::vector<std::string_view> names = {"title", "Synopsis", "BranchPlot", "MainPlot",
                                                        "AudioList"};
    return names;
}

const std::vector<std::string_view>& CharacterMessageNames() {
    static const std::vector<std::string_view> names = {"Shake",    "Shake-Y-Once", "ToLeft",
                                                        "ToCenter", "ToRight",      "Quit"};
    return names;
}

const std::vector<std::string_view>& EntranceNames() {
    static const std::vector<std::string_view> names = {"ToShow", "Outside-ToLeft", "Outside-ToRight"};
    return names;
}

}  // namespace plotcheck
