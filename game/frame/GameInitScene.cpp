#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/account/StartScreenTemplates.h"
#include "game/frame/GameInit.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/StartupContent.h"

namespace GameManager {
namespace {

void BuildGameInitScene(engine::Scene& scene) {
    engine::GameObject& canvas = CreateReferenceCanvas(scene, "Canvas");
    engine::GameObject& eventSystem = scene.CreateRoot("EventSystem");
    eventSystem.AddComponent<engine::EventSystem>();
    eventSystem.AddComponent<GameInit>();
    FillStartScene(canvas);
}

}  // namespace

void RegisterGameInitScene(engine::SceneManager& scenes) {
    scenes.Register({"Game-Init", BuildGameInitScene}, 1);
}

}  // namespace GameManager
