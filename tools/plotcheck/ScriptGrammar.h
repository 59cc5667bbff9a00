#pragma once

#include <string_view>
#include <vector>

namespace plotcheck {

/// How the player goes on after a node.
enum class NodeFlow {
    WaitsForTap,  ///< the next node is played on the next tap
    AtOnce,       ///< the next node is played in the same step
    AfterFade,    ///< the next node is played when the black fade has ended
    EndsPlot,     ///< the rest of the script is dropped
};

/// What a script node of one kind must and may carry.
struct NodeKind {
    std::string_view name;
    std::vector<std::string_view> requiredAttributes;
    std::vector<std::string_view> optionalAttributes;
    NodeFlow flow;
    bool needsText = false;       ///< its text value is its argument
    bool playsInTheDark = false;  ///< may stand inside a "Black", played while the screen is black
};

/// The node kinds the player knows, by exact element name; nullptr for any other name.
const NodeKind* FindNodeKind(std::string_view elementName);
std::vector<std::string_view> NodeKindNames();
/// The kinds a "Black" may hold.
std::vector<std::string_view> DarkNodeKindNames();

/// The sections a script may have, compared exactly.
const std::vector<std::string_view>& SectionNames();

/// The messages a "Speak" may send to its speaker and the entrances of "AddCharacter".
const std::vector<std::string_view>& CharacterMessageNames();
const std::vector<std::string_view>& EntranceNames();

}  // namespace plotcheck
