#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ScenesScripts::Lobby {

/// One pet of the adoption strip: its object name (what the adoption message and the save
/// record call it) and its picture.
struct PetKind {
    std::string_view objectName;
    std::string_view picture;  ///< 400 × 400, standing on its bottom centre
};

/// The six pets in their order on the strip.
std::span<const PetKind> Pets();

/// The strip's index of the pet in the save record's PetSelect (a decimal index), or none when
/// nothing is adopted yet or the text names no pet of the strip.
std::optional<int> AdoptedPetIndex(std::string_view petSelect);

}  // namespace ScenesScripts::Lobby
