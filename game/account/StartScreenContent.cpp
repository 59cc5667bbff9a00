/*
 * Registers the templates of the start scene and chooses what its canvas begins with. Registration
 * has to come before FillStartScene, because the update panel is instantiated by its path, from
 * the resources of the current engine.
 */
#include "game/account/StartScreenContent.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/account/AccountPanelTemplates.h"
#include "game/account/GameMainMenuMananger.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/GameConst.h"

namespace GameManager {

void RegisterStartScreenContent(engine::Engine& engine) {
    RegisterStartGameTemplate(engine.resources());
    RegisterUpdatePanelTemplate(engine.resources());
    RegisterPlayInstructionsTemplate(engine.resources());
    RegisterUserLoginTemplate(engine.resources());
    RegisterRegisterTemplate(engine.resources());
    RegisterResetPasswordTemplate(engine.resources());
}

void FillStartScene(engine::GameObject& canvas) {
    if (!GameConst::API_URL().empty()) {
        engine::Engine::Current().resources().Instantiate(StartScreenPaths::UpdatePanel, &canvas.transform());
    } else {
        // No service address means no update check, so the update panel is skipped.
        canvas.AddComponent<GameMainMenuMananger>();
    }
}

}  // namespace GameManager
