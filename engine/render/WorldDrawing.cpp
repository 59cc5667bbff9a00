/*
 * Builds the draw list for a scene: a background quad over the whole view, then the active and
 * enabled graphics, gathered from the root objects down, sorted and asked in turn to Emit. The
 * overload without a scene finds the main camera and the active scene and calls the other.
 */
#include "engine/render/WorldDrawing.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldGraphic.h"

namespace engine {

void CollectWorld(const Scene& scene, const Camera& camera, DrawList& list) {
    Color background = camera.backgroundColor();
    // Forced opaque, so the fill hides whatever lies beneath it whatever the camera's alpha.
    background.a = 1;
    list.AddQuad({0, 0, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())},
                 background);

    struct Item {
        const WorldGraphic* graphic;
        int order;
        float depth;
    };
    std::vector<Item> items;
    for (GameObject* root : scene.GetRootGameObjects()) {
        for (WorldGraphic* graphic : root->GetComponentsInChildren<WorldGraphic>()) {
            if (graphic->isActiveAndEnabled())
                items.push_back({graphic, graphic->sortingOrder(), graphic->SortingDepth()});
        }
    }
    // Stable: hierarchy order decides the rest.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        // Depths 2 and 5 within one order are drawn 5 first, so the nearer graphic covers the
        // farther.
        return a.depth > b.depth;
    });
    for (const Item& item : items) {
        // Caught per graphic, so one that throws is logged and the rest are still drawn.
        try {
            item.graphic->Emit(camera, list);
        } catch (const std::exception& error) {
            Debug::LogError("Drawing '" + item.graphic->gameObject().Path() + "' failed: " + error.what());
        }
    }
}

void CollectWorld(DrawList& list) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    CollectWorld(Engine::Current().scenes().GetActiveScene(), *camera, list);
}

}  // namespace engine
