#pragma once

#include <string>

namespace GameManager {

/// The player's pet in the save record (PetManager::UserPetInfo for the pet screens).
struct UserPetInfo {
    std::string PetName;
    std::string PetSelect;  ///< the chosen pet

    bool operator==(const UserPetInfo&) const = default;
};

}  // namespace GameManager
