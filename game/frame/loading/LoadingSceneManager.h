#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "game/frame/loading/LoadingPaths.h"
#include "game/frame/loading/LoadingSceneUIController.h"

namespace GameManager {

/// The scene switch: creating one shows the loading canvas over the current scene at once
/// and loads the named scene behind it; the engine swaps the scenes when the load is ready
/// (the old scene, the canvas and everything in them go). The caller goes on at once and
/// need not keep the object. An unknown name leaves the player in the current scene. A switch
/// asked for while another one is under way is dropped (a second click on the same button):
/// loadingSceneUIController then names the canvas of the switch under way.
///
///     GameManager::LoadingSceneManager("Game-Lobby");
///
/// Generic over the id type the controller's Load takes; only names switch scenes.
/// Raises engine::NotFoundError when the canvas template is not registered.
template <class SceneId = std::string>
class LoadingSceneManager {
public:
    explicit LoadingSceneManager(SceneId sceneId) : WillsceneID(std::move(sceneId)) {
        if (LoadingSceneUIController* underWay = LoadingSceneUIController::UnderWay()) {
            loadingSceneUIController = underWay;
            return;
        }
        engine::GameObject& canvas =
            engine::Engine::Current().resources().Instantiate(LoadingPaths::LoadingCanvas);
        LoadingSceneUIController* controller = canvas.GetComponentInChildren<LoadingSceneUIController>(true);
        if (!controller) {
            engine::Destroy(canvas);
            throw engine::EngineError("The loading canvas template carries no LoadingSceneUIController");
        }
        loadingSceneUIController = controller;
        controller->Load(WillsceneID);
    }

    SceneId WillsceneID;
    engine::Ref<LoadingSceneUIController> loadingSceneUIController;
};

LoadingSceneManager(const char*)->LoadingSceneManager<std::string>;
LoadingSceneManager(std::string_view)->LoadingSceneManager<std::string>;

}  // namespace GameManager
