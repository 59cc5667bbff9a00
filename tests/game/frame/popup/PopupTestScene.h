#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/popup/PopupContent.h"

namespace popuptest {

/// A headless 1920 × 1080 window over a scene with a canvas (sorting order 0), an event
/// system and the popup templates; resources come from the given folders (none: every
/// popup picture is missing and drawn as plain colour).
struct PopupScene {
    explicit PopupScene(std::vector<std::filesystem::path> roots = {}) : harness(std::move(roots)) {
        harness.engine().display() = {1920, 1080};
        Common::RegisterPopupContent(harness.engine());
        sceneCanvas = &engine::CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
        sceneCanvas->AddComponent<engine::Canvas>();
        sceneCanvas->AddComponent<engine::CanvasScaler>();
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }

    /// A button of the scene itself, under the popups, centred on the screen.
    engine::Button& SceneButton(int& clicks) {
        engine::GameObject& object = engine::CreateUiObject(*sceneCanvas, "SceneButton");
        engine::RectOf(object).SetSizeDelta({1920, 1080});
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    /// Whether the event system finds anything of `object` at the centre of `target`.
    bool HitsAt(engine::GameObject& target, engine::GameObject& object) {
        const auto hits =
            engine::EventSystem::current()->RaycastAll(engine::testing::Pointer::CenterOf(target));
        for (const engine::RaycastResult& hit : hits) {
            for (engine::GameObject* up = hit.object(); up; up = up->parent()) {
                if (up == &object) return true;
            }
        }
        return false;
    }

    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
    engine::GameObject* sceneCanvas = nullptr;
};

/// The object at `path` below `root`; fails the test when absent.
inline engine::GameObject& Part(engine::GameObject& root, std::string_view path) {
    engine::GameObject* found = root.FindDescendant(path);
    if (!found) throw std::runtime_error("no " + std::string(path) + " under " + root.Path());
    return *found;
}

}  // namespace popuptest
