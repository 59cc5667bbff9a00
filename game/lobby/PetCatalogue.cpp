/*
 * Holds the fixed table of pets and turns the save record's text into a checked index into it.
 */
#include "game/lobby/PetCatalogue.h"

#include <array>
#include <charconv>

namespace ScenesScripts::Lobby {

namespace {

// The save record stores a position in this table, so reordering entries would change the pet of
// existing saves.
constexpr std::array<PetKind, 6> kPets{{
    {"小橘猫", "Texture2D/Pet/Cat"},
    {"小柴犬", "Texture2D/Pet/Dog"},
    {"小白兔", "Texture2D/Pet/Bunny"},
    {"小仓鼠", "Texture2D/Pet/Hamster"},
    {"小黄鸡", "Texture2D/Pet/Chick"},
    {"小狐狸", "Texture2D/Pet/Fox"},
}};

}  // namespace

std::span<const PetKind> Pets() { return kPets; }

std::optional<int> AdoptedPetIndex(std::string_view petSelect) {
    int index = -1;
    const char* end = petSelect.data() + petSelect.size();
    const auto [at, error] = std::from_chars(petSelect.data(), end, index);
    // The whole text must be a number: "3" gives 3, while "3x" stops at the x and gives none, as
    // does "6", which is past the last index 5.
    if (petSelect.empty() || error != std::errc() || at != end) return std::nullopt;
    if (index < 0 || index >= static_cast<int>(kPets.size())) return std::nullopt;
    return index;
}

}  // namespace ScenesScripts::Lobby
