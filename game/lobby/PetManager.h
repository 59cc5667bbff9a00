#pragma once

#include "engine/core/Component.h"
#include "game/save/UserPetInfo.h"

namespace ScenesScripts::Lobby {

/// Declares the save record's pet type for the pet screens; it has no behaviour of its own.
class PetManager : public engine::Component {
public:
    using UserPetInfo = GameManager::UserPetInfo;
};

}  // namespace ScenesScripts::Lobby
