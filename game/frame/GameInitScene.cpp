/*
 * Registers the start scene together with the picture loads it will need, and supplies the
 * function that builds it. The loads are requested during registration, ahead of the build, and
 * their handles are passed to the scene manager with the scene. The builder makes the canvas and
 * the event system before it fills in the start screen's content.
 */
#include <utility>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/account/StartScreenContent.h"
#include "game/account/StartScreenPaths.h"
#include "game/frame/GameInit.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/StartupContent.h"
#include "game/frame/StartupPaths.h"

namespace GameManager {
namespace {

void BuildGameInitScene(engine::Scene& scene) {
    engine::GameObject& canvas = CreateReferenceCanvas(scene, "Canvas");
    engine::GameObject& eventSystem = scene.CreateRoot("EventSystem");
    eventSystem.AddComponent<engine::EventSystem>();
    // Shares the event system's object, so the app-wide run settings come with this scene.
    eventSystem.AddComponent<GameInit>();
    FillStartScene(canvas);
}

}  // namespace

void RegisterGameInitScene(engine::SceneManager& scenes) {
    // The start screen's big pictures decode on workers while the logo shows.
    namespace paths = StartScreenPaths;
    std::vector<engine::ResourceRequest> pictures;
    for (const char* picture :
         {paths::Background, paths::Title, paths::StartButton, paths::InstructionsCard}) {
        pictures.push_back(engine::Resources::PreloadPicture(picture));
    }
    // Index 1 must match the one Logo::Run passes to LoadSceneAsync.
    scenes.Register({StartupPaths::InitScene, BuildGameInitScene, {}, std::move(pictures)}, 1);
}

}  // namespace GameManager
