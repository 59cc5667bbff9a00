#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ScenesScripts::GalPlot {

class GalController_CharacterAnimate;

/// How the player's messages reach a character on stage.
class GalController_CharacterMessage : public engine::Component {
public:
    engine::Ref<GalController_CharacterAnimate> Gal_CharacterAnimate;

    /// Performs the character message (see GalController_CharacterAnimate::HandleMessgae).
    void HandleMessage(std::string_view MessageContent);

protected:
    void Awake() override;
};

}  // namespace ScenesScripts::GalPlot
