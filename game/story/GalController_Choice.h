#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace ScenesScripts::GalPlot {

/// The container of the choice buttons of a "Speak" node.
class GalController_Choice : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> ChoiceTemplate;

    /// Adds one button, after the ones already there.
    void CreatNewChoice(std::string_view JumpID, std::string_view Title);
    /// Removes every button.
    void Button_Click_Choice();

protected:
    void Start() override;
};

}  // namespace ScenesScripts::GalPlot
