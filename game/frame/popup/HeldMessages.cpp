/*
 * Queues each message and empties the queue in arrival order once the active scene is one that
 * stays. PopMessage tries this at once; otherwise it leaves the job to the ShowWhenSeen routine,
 * which waits on the same ScreenStays test. Both paths drain the one queue through ShowHeld.
 */
#include "game/frame/popup/HeldMessages.h"

#include <exception>
#include <utility>

#include "engine/async/ProcessRoutines.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/frame/loading/LoadingSceneUIController.h"
#include "game/frame/popup/PopupManager.h"

namespace Common {
namespace {

// The logo scene is the first of the build; it hands over to the start scene by itself.
constexpr int kPassingSceneIndex = 0;

// A loading canvas is up only while a switch replaces its scene.
bool BeingReplaced(engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        // The canvas being there is enough; its isLoading flag is not consulted.
        if (root->GetComponentInChildren<GameManager::LoadingSceneUIController>(true)) return true;
    }
    return false;
}

}  // namespace

void HeldMessages::PopMessage(std::string title, std::string content) {
    engine::Debug::Log("Message for the player: " + title + " / " + content);
    // Queued even when it can be shown now, so that messages already waiting go first.
    Held.push_back({std::move(title), std::move(content)});
    if (ScreenStays()) {
        ShowHeld();
        return;
    }
    // The routine loops without end, so the one started under this key serves later messages too.
    engine::Engine::Current().Service<engine::ProcessRoutines>().StartOnce(ShowingKey, ShowWhenSeen());
}

bool HeldMessages::ScreenStays() {
    engine::Scene& scene = engine::Engine::Current().scenes().GetActiveScene();
    return scene.buildIndex() != kPassingSceneIndex && !BeingReplaced(scene);
}

void HeldMessages::ShowHeld() {
    while (!Held.empty()) {
        Message message = std::move(Held.front());
        // Removed before it is shown: a message whose pop-up throws is logged and dropped, and
        // those behind it still get their turn.
        Held.pop_front();
        try {
            PopupManager::PopMessage(message.title, message.content);
        } catch (const std::exception& error) {
            engine::Debug::LogError("A message for the player could not be shown (" + message.title + " / " +
                                    message.content + "): " + error.what());
        }
    }
}

engine::Routine HeldMessages::ShowWhenSeen() {
    for (;;) {
        co_await engine::Until([] { return !Held.empty() && ScreenStays(); });
        ShowHeld();
    }
}

}  // namespace Common
