#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {

/// One character on stage.
struct Struct_CharacterInfo {
    std::string CharacterID;  ///< stage id from "AddCharacter"
    std::string FromID;       ///< section of the character table
    engine::Ref<engine::GameObject> CharacterObject;
    std::string Name;
    std::string Affiliation;
};

/// One choice of the current "Speak" node.
struct Struct_Choice {
    Struct_Choice(std::string title, std::string jumpId)
        : Title(std::move(title)), JumpID(std::move(jumpId)) {}
    std::string Title;
    std::string JumpID;  ///< a branch id, or "-1" for the main sequence
};

/// The state of the plot being played. Replaced at every plot start; only the reward carries over.
struct Struct_PlotData {
    std::string Title;
    std::string TitleImg;
    std::string Synopsis;
    std::vector<XmlElement> BranchPlot;
    std::deque<XmlElement> BranchPlotInfo;  ///< nodes of the current branch not yet played
    std::deque<XmlElement> MainPlot;        ///< nodes of the main sequence not yet played
    std::vector<Struct_CharacterInfo> CharacterInfo;
    std::vector<Struct_Choice> ChoiceText;
    std::optional<XmlElement> NowPlotDataNode;
    bool IsBranch = false;
    std::string NowJumpID;
    /// The catalogue entry's "reward", set by the plot list before the plot scene starts.
    std::optional<XmlElement> XE_Reward;
};

}  // namespace ScenesScripts::GalPlot
