/*
 * Turns a click in the start menu into a placed level or a return to the lobby. The level comes
 * from its numbered template under MainCanvas and is then joined to the countdown text and the
 * hint on HudCanvas, both found by name. The menu object is destroyed once the level is up; a
 * refused level leaves it open.
 */
#include "game/minigames/drawline/DrawLineMenu.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/frame/loading/LoadingSceneManager.h"
#include "game/minigames/drawline/DogHead.h"
#include "game/minigames/drawline/DrawLinePaths.h"

namespace ScenesScripts::MiniGame::DrawLine {

void DrawLineMenu::Button_Click_Level(int level) {
    engine::GameObject* canvas = engine::GameObject::Find("MainCanvas");
    if (!canvas || level < 1 || level > DrawLinePaths::LevelCount) {
        engine::Debug::LogError("The draw-line puzzle has no level " + std::to_string(level) +
                                " to open here");
        return;
    }
    engine::GameObject& placed = engine::Engine::Current().resources().Instantiate(
        DrawLinePaths::LevelPrefix + std::to_string(level), &canvas->transform());
    placed.SetName("Stage" + std::to_string(level));
    if (auto* head = placed.GetComponentInChildren<DogHead>()) {
        // The label belongs to the scene's HUD, not to the level's template, so the dog's head can
        // only be given it after the level is placed.
        if (engine::GameObject* label = engine::GameObject::Find("HudCanvas/Countdown/Text"))
            head->countdownLabel = engine::Ref(label->GetComponent<engine::Text>());
    }
    if (engine::GameObject* hud = engine::GameObject::Find("HudCanvas")) {
        // Hidden until a level is up, so Find would not see it.
        if (engine::Transform* hint = hud->transform().Find("Hint")) hint->gameObject().SetActive(true);
    }
    engine::Destroy(gameObject());
}

void DrawLineMenu::Button_Click_Quit() {
    engine::Destroy(gameObject());
    GameManager::LoadingSceneManager("Game-Lobby");
}

}  // namespace ScenesScripts::MiniGame::DrawLine
