/*
 * Turns a click on one choice into the next step of the plot. Init stores the target and caption;
 * the click writes the branch state shared through GalManager::PlotData, has the container clear
 * its buttons and then asks the player to advance.
 */
#include "game/story/GalComponent_Choice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/story/GalController_Choice.h"
#include "game/story/GalController_Text.h"
#include "game/story/GalManager.h"
#include "game/story/PlotScript.h"

namespace ScenesScripts::GalPlot {

void GalComponent_Choice::Init(std::string_view JumpID, std::string_view Title) {
    _JumpID = std::string(JumpID);
    if (_Title) _Title->SetText(std::string(Title));
}

void GalComponent_Choice::Button_Click_JumpTo() {
    // Only IsBranch changes on a return to the main sequence; NowJumpID keeps its old value. An id
    // such as "3" sets both.
    if (_JumpID == kReturnToMainJumpId) {
        GalManager::PlotData.IsBranch = false;
    } else {
        GalManager::PlotData.NowJumpID = _JumpID;
        GalManager::PlotData.IsBranch = true;
    }
    // The branch state and this flag are set before Button_Click_NextPlot, so the step starts from
    // the chosen target with tapping enabled again.
    GalController_Text::IsCanJump = true;
    if (engine::GameObject* parent = gameObject().parent()) {
        if (auto* container = parent->GetComponent<GalController_Choice>()) container->Button_Click_Choice();
    }
    if (GalManager* player = GalManager::Find()) player->Button_Click_NextPlot();
}

}  // namespace ScenesScripts::GalPlot
