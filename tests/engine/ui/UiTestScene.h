#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

/// A headless engine showing one 1920 × 1080 canvas over a window of the same size (one
/// canvas unit is one pixel), with an event system, a pointer and a keyboard.
struct UiScene {
    explicit UiScene(int width = 1920, int height = 1080) {
        harness.engine().display() = {width, height};
        canvasObject = &CreateUiRoot(harness.engine().scenes().GetActiveScene(), "Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
        scaler = &canvasObject->AddComponent<CanvasScaler>();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    /// A child element with centred anchors and pivot.
    GameObject& Element(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
        GameObject& object = CreateUiObject(parent, std::move(name));
        RectOf(object).SetAnchoredPosition(position);
        RectOf(object).SetSizeDelta(size);
        return object;
    }
    GameObject& Element(std::string name, Vector2 position, Vector2 size) {
        return Element(*canvasObject, std::move(name), position, size);
    }
    /// An element with an Image that catches the pointer.
    Image& Panel(GameObject& parent, std::string name, Vector2 position, Vector2 size) {
        return Element(parent, std::move(name), position, size).AddComponent<Image>();
    }
    EventSystem& events() { return *EventSystem::current(); }

    testing::Harness harness;
    testing::Pointer pointer{harness};
    testing::Keyboard keyboard{harness};
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

/// Window pixel of a canvas point (canvas 1920 × 1080 at scale 1, y up from the centre).
inline Vector2 Screen(float x, float y) { return {960 + x, 540 - y}; }

}  // namespace engine::uitest
