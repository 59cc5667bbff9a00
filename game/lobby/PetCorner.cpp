/*
 * Compares the save record's choice with the one last shown and touches the pet's picture only
 * when they differ.
 */
#include "game/lobby/PetCorner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/lobby/PetCatalogue.h"
#include "game/save/GameDataManager.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::Lobby {

void PetCorner::Follow() {
    const std::string& select = GameManager::GameDataManager::GameData.UserPetInfo.PetSelect;
    // m_started lets the first call through: m_shown begins empty, so an empty PetSelect would
    // otherwise look already shown and the body would not be hidden.
    if (m_started && select == m_shown) return;
    m_started = true;
    m_shown = select;
    engine::SpriteRenderer* body = Body.TryGet();
    if (!body) return;
    const auto index = AdoptedPetIndex(select);
    if (!index) {
        body->gameObject().SetActive(false);
        return;
    }
    // The picture is set before the object is shown, so the previous pet does not reappear.
    body->SetSprite(
        TemplateKit::OptionalPicture(engine::Engine::Current().resources(), Pets()[*index].picture));
    body->gameObject().SetActive(true);
}

}  // namespace ScenesScripts::Lobby
