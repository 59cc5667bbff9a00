/*
 * Runs the pet adoption screen: SelectIndex names the pet in the middle, and the strip's position,
 * the pets' scales and the name label follow it. Start takes the index from the save data,
 * Button_Click_Change steps it and starts the tweens, and Button_Click_Select writes it back. isOk
 * is the lock between steps: a step clears it and the end of the strip's move sets it again. Start
 * hides the lobby's camera and canvas, and Button_Click_Close brings back the same two.
 */
#include "game/lobby/PetSelectManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "game/frame/popup/PopupManager.h"
#include "game/lobby/PetCatalogue.h"
#include "game/save/GameDataManager.h"

namespace ScenesScripts::Lobby {

void PetSelectManager::Start() {
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera")) LobbyCamera = camera;
    if (engine::GameObject* canvas = engine::GameObject::Find("MainCanvas")) LobbyCanvas = canvas;
    if (auto* camera = LobbyCamera.TryGet()) camera->SetActive(false);
    if (auto* canvas = LobbyCanvas.TryGet()) canvas->SetActive(false);
    for (const auto& pet : Obj_Pets) {
        if (auto* object = pet.TryGet())
            object->transform().SetLocalScale(engine::Vector3::One() * kSmallScale);
    }
    // With no adopted pet, or an index past the list, SelectIndex stays as it was. Index 2 opens
    // the strip at x = −0.264 × 2 = −0.528.
    const auto adopted = AdoptedPetIndex(GameManager::GameDataManager::GameData.UserPetInfo.PetSelect);
    if (adopted && *adopted < static_cast<int>(Obj_Pets.size())) SelectIndex = *adopted;
    if (auto* strip = PetsBack.TryGet()) {
        engine::Vector3 at = strip->transform().localPosition();
        at.x = -kPetSpacing * static_cast<float>(SelectIndex);
        strip->transform().SetLocalPosition(at);
    }
    if (SelectIndex < static_cast<int>(Obj_Pets.size())) {
        if (auto* middle = Obj_Pets[SelectIndex].TryGet())
            middle->transform().SetLocalScale(engine::Vector3::One());
    }
    ShowName();
}

void PetSelectManager::Button_Click_Change(int num) {
    if (!isOk || Obj_Pets.empty()) return;
    engine::GameObject* strip = PetsBack.TryGet();
    if (!strip) return;
    // Cleared only once the strip is known to exist, because the end of its tween is what sets
    // isOk again; a return between here and the tween would lock the arrows.
    isOk = false;
    const int last = static_cast<int>(Obj_Pets.size()) - 1;
    float x = strip->transform().localPosition().x;
    if (num == -1) {
        --SelectIndex;
        if (SelectIndex < 0) {
            SelectIndex = last;
            // A fixed −0.264 × 5, the place of index 5, so it goes with a list of six pets.
            x = kBackWrapX;
        } else {
            x += kPetSpacing;
        }
    } else if (num == 1) {
        ++SelectIndex;
        if (SelectIndex > last) {
            SelectIndex = 0;
            x = 0;
        } else {
            x -= kPetSpacing;
        }
    }
    engine::TweenService& tweens = engine::Engine::Current().tweens();
    if (auto* selected = Obj_Pets[SelectIndex].TryGet())
        tweens.DoScale(selected->transform(), 1.0f, kMoveSeconds);
    for (int index = 0; index <= last; ++index) {
        engine::Debug::Log(std::to_string(index) + "   " + std::to_string(last));
        if (index == SelectIndex) continue;
        if (auto* pet = Obj_Pets[index].TryGet()) tweens.DoScale(pet->transform(), kSmallScale, kMoveSeconds);
    }
    // The screen can be closed during the move, so the callback holds a Ref and checks it instead
    // of using a bare this.
    const engine::Ref<PetSelectManager> self(this);
    tweens.DoLocalMove(strip->transform(), {x, 0, 0}, kMoveSeconds).SetSnapping(false).OnComplete([self] {
        if (self) self->isOk = true;
    });
    ShowName();
}

void PetSelectManager::Button_Click_Select() {
    if (SelectIndex < 0 || SelectIndex >= static_cast<int>(Obj_Pets.size())) return;
    engine::GameObject* pet = Obj_Pets[SelectIndex].TryGet();
    if (!pet) return;
    GameManager::UserPetInfo& record = GameManager::GameDataManager::GameData.UserPetInfo;
    // Stored as decimal text. ShowName compares the same text, so the record has to change before
    // ShowName can add the adopted mark.
    record.PetSelect = std::to_string(SelectIndex);
    record.PetName = pet->name();
    GameManager::GameDataManager::SaveNow();
    ShowName();
    Common::PopupManager::PopMessage("恭喜！", "成功领养宠物" + pet->name(), [] {});
}

void PetSelectManager::Button_Click_Close() {
    if (auto* camera = LobbyCamera.TryGet()) camera->SetActive(true);
    if (auto* canvas = LobbyCanvas.TryGet()) canvas->SetActive(true);
    engine::Destroy(gameObject());
}

void PetSelectManager::ShowName() {
    engine::Text* label = Text_PetName.TryGet();
    if (!label || SelectIndex < 0 || SelectIndex >= static_cast<int>(Obj_Pets.size())) return;
    if (auto* pet = Obj_Pets[SelectIndex].TryGet()) {
        const bool adopted =
            GameManager::GameDataManager::GameData.UserPetInfo.PetSelect == std::to_string(SelectIndex);
        label->SetText(adopted ? pet->name() + "（已领养）" : pet->name());
    }
}

}  // namespace ScenesScripts::Lobby
