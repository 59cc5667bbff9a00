/*
 * Forwards actions bound to controls to the platform, the engine and the scene loader. The calls
 * do not depend on one another, and only InstantiateObj_SameLevel reads a field, which must be set
 * beforehand.
 */
#include "game/frame/SimpleOnceComponent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "game/frame/loading/LoadingSceneManager.h"

namespace Common {

void SimpleOnceComponent::OpenUrl(std::string_view url) { engine::Platform::OpenURL(url); }

void SimpleOnceComponent::DestroyGameObject(engine::GameObject& gameObject) { engine::Destroy(gameObject); }

void SimpleOnceComponent::InstantiateObj(std::string_view gameObject) {
    engine::Engine::Current().resources().Instantiate(gameObject);
}

void SimpleOnceComponent::InstantiateObj_SameLevel(std::string_view gameObject) {
    if (!Transform_InstantiateObj_SameLevel) {
        // The parameter gameObject hides the member function of that name, hence the explicit
        // this.
        throw engine::EngineError("InstantiateObj_SameLevel on '" + this->gameObject().Path() +
                                  "' needs Transform_InstantiateObj_SameLevel");
    }
    engine::Engine::Current().resources().Instantiate(gameObject,
                                                      Transform_InstantiateObj_SameLevel->parent());
}

void SimpleOnceComponent::LoadScene(std::string_view sceneName) {
    // Constructing this local is the whole request; nothing further is called on it.
    GameManager::LoadingSceneManager<std::string> sceneSwitch{std::string(sceneName)};
}

}  // namespace Common
