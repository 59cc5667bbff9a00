#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}

namespace ScenesScripts::Lobby {

/// The pet adoption screen: a strip of pets, one in the middle, moved a pet at a time. While it
/// is open the lobby's camera and main canvas are off.
class PetSelectManager : public engine::Component {
public:
    /// The strip's local x that puts pet i in the middle is −kPetSpacing × i.
    static constexpr float kPetSpacing = 0.264f;
    /// Where a step back from the first pet puts the strip: the sixth pet's place.
    static constexpr float kBackWrapX = -1.32f;
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kSmallScale = 0.5f;

    int SelectIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> Obj_Pets;
    engine::Ref<engine::GameObject> PetsBack;
    /// False while a move is under way.
    bool isOk = true;
    engine::Ref<engine::GameObject> LobbyCamera;
    engine::Ref<engine::GameObject> LobbyCanvas;
    /// Shows the name of the pet in the middle.
    engine::Ref<engine::Text> Text_PetName;

    /// −1: the previous pet, 1: the next one (past either end: round to the other). Ignored
    /// while a move is under way.
    void Button_Click_Change(int num);
    /// Adopts the pet in the middle: the save record's pet becomes it (PetSelect its index,
    /// PetName its object name), the record is saved, and the player is congratulated.
    void Button_Click_Select();
    /// The lobby's camera and canvas come back and the screen goes.
    void Button_Click_Close();

protected:
    /// Switches the lobby's camera and canvas off and shrinks every pet to half size; the
    /// strip opens on the adopted pet (or the first), full size.
    void Start() override;

private:
    void ShowName();
};

}  // namespace ScenesScripts::Lobby
