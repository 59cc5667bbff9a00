/*
 * Passes a message on to the character's animator in two steps, storing the text and then
 * performing it.
 */
#include "game/story/GalController_CharacterMessage.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/story/GalController_CharacterAnimate.h"

namespace ScenesScripts::GalPlot {

void GalController_CharacterMessage::Awake() {
    if (!Gal_CharacterAnimate) Gal_CharacterAnimate = GetComponent<GalController_CharacterAnimate>();
}

void GalController_CharacterMessage::HandleMessage(std::string_view MessageContent) {
    // HandleMessgae takes no argument and reads Animate_type, so the text must be stored first.
    Gal_CharacterAnimate->Animate_type = std::string(MessageContent);
    Gal_CharacterAnimate->HandleMessgae();
}

}  // namespace ScenesScripts::GalPlot
