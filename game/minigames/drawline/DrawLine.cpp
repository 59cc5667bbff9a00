/*
 * Turns one drag into the round's line and then starts the round. Awake looks up the line that
 * suits lineType; OnDrag converts pointer positions with PointerPoint and feeds them to it.
 * lastPoint and inArea carry the state between drag events, while isBegin, set when the first drag
 * ends, shuts all three handlers. The line is started first, then BroadcastStartGame reaches the
 * handlers under the first canvas.
 */
#include "game/minigames/drawline/DrawLine.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/drawline/LineByMesh.h"
#include "game/minigames/drawline/LineByRenderer.h"

namespace ScenesScripts::MiniGame::DrawLine {

namespace {

template <class T>
T* FirstInScene() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (T* found = root->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

engine::GameObject* FirstCanvas() {
    for (engine::GameObject* root :
         engine::Engine::Current().scenes().GetActiveScene().GetRootGameObjects()) {
        if (engine::Canvas* canvas = root->GetComponentInChildren<engine::Canvas>())
            return &canvas->gameObject();
    }
    return nullptr;
}

}  // namespace

void DrawLine::Awake() {
    engine::Component* line = nullptr;
    if (lineType == LineType::Render) {
        line = FirstInScene<LineByRenderer>();
        // The two line kinds use different units, world units here and this surface's local units
        // below, hence 0.2 against 55. A threshold set before Awake is overwritten.
        thresholdTwoPoints = 0.2f;
    } else {
        line = FirstInScene<LineByMesh>();
        thresholdTwoPoints = 55;
    }
    m_curline = engine::Ref(line);
    if (!line) engine::Debug::LogError("DrawLine on '" + gameObject().Path() + "' finds no line to draw");
}

// A cross-cast: the Ref holds a Component, and LineBase is another base of the same object.
LineBase* DrawLine::curline() const { return dynamic_cast<LineBase*>(m_curline.TryGet()); }

engine::Vector3 DrawLine::PointerPoint(engine::Vector2 windowPixel) const {
    if (lineType == LineType::Mesh) {
        engine::Vector2 local;
        if (engine::RectOf(gameObject()).LocalToWorld().Invert(windowPixel, local))
            return engine::Vector3(local);
        return {};
    }
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WindowToWorldPoint(windowPixel) : engine::Vector3(windowPixel);
}

void DrawLine::OnBeginDrag(engine::PointerEventData&) {
    if (isBegin) return;
    if (LineBase* line = curline()) line->InitLine();
    // Zero stands for no point yet; OnDrag replaces it with the drag's first point, so the
    // distance check starts from there.
    lastPoint = {};
}

void DrawLine::OnDrag(engine::PointerEventData& eventData) {
    if (isBegin) return;
    const engine::Vector3 p = PointerPoint(eventData.position);
    if (lastPoint.x * lastPoint.x + lastPoint.y * lastPoint.y + lastPoint.z * lastPoint.z < 1e-10f)
        lastPoint = p;
    LineBase* line = curline();
    if (!line) return;
    engine::GameObject* under = eventData.pointerCurrentRaycast.object();
    if (!under) {
        inArea = false;
        return;
    }
    if (under->name().find("Level") != std::string::npos) {
        if (!inArea) {
            // lastPoint stays where the line stopped while the pointer is outside. For a mesh line
            // stopped at (100, 0), coming back at (140, 0) goes on, 40 being within 55, while
            // (160, 0) is ignored.
            if ((lastPoint - p).Magnitude() > thresholdTwoPoints) return;
            inArea = true;
        }
        line->AddPoint(p);
        lastPoint = p;
    } else {
        inArea = false;
    }
}

void DrawLine::OnEndDrag(engine::PointerEventData&) {
    if (isBegin) return;
    isBegin = true;
    if (LineBase* line = curline()) line->StartGame();
    if (engine::GameObject* canvas = FirstCanvas()) BroadcastStartGame(*canvas);
}

void DrawLine::BroadcastStartGame(engine::GameObject& root) {
    // Collected first as Refs, because a StartGame may add or remove components and upset a loop
    // over the live list; a receiver destroyed meanwhile is skipped.
    std::vector<engine::Ref<engine::Component>> receivers;
    for (const auto& component : root.components()) {
        if (dynamic_cast<IStartGameHandler*>(component.get())) receivers.emplace_back(component.get());
    }
    for (engine::Ref<engine::Component>& receiver : receivers) {
        if (engine::Component* component = receiver.TryGet(); component && component->isActiveAndEnabled())
            dynamic_cast<IStartGameHandler&>(*component).StartGame();
    }
    // Children come after their parent's own components, and childCount is read afresh each time,
    // so children appended by a StartGame above are reached too.
    for (std::size_t i = 0; i < root.childCount(); ++i) BroadcastStartGame(root.GetChild(i));
}

}  // namespace ScenesScripts::MiniGame::DrawLine
