/*
 * A click writes the row's object name to the shared SelectID; each row compares it every frame,
 * so the old mark clears itself.
 */
#include "game/musicgame/ListItemController.h"

#include "engine/core/GameObject.h"

namespace ScenesScripts::MusicGame {

void ListItemController::Button_Click_Select() { SelectID = gameObject().name(); }

void ListItemController::Update() {
    if (engine::GameObject* circle = Circle.TryGet()) circle->SetActive(SelectID == gameObject().name());
}

}  // namespace ScenesScripts::MusicGame
