/*
 * Keeps the registered canvases and event systems and runs the per-frame interface work over them.
 * Two engine hooks drive it: the first lays out the canvases and then delivers events, the second
 * lays them out again for drawing. Both go through RootCanvases, which filters and sorts the
 * registered canvases anew at each call, so a changed hierarchy or sorting order needs no
 * notification.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Sibling indices from the scene root down: comparing these orders objects as a
// depth-first walk of the hierarchy would meet them.
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
    // Walks up to the root, so the indices are collected backwards and reversed below. Keys
    // compare element by element and a prefix comes first: {1} < {1, 2} < {2}, which puts a parent
    // before its children.
    for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : m_engine(engine) {
    m_events = engine.AddHook(Engine::Phase::UiEvents, [this] {
        // Layout comes first so that events meet current rectangles. This calls UpdateCanvases
        // directly, leaving the once-per-frame mark untouched, so changes made by event handlers
        // are still laid out at the Layout phase.
        UpdateCanvases();
        ProcessEvents();
    });
    m_layout = engine.AddHook(Engine::Phase::Layout, [this] { UpdateCanvasesForDrawing(); });
}

UiSystem& UiSystem::Of(Engine& engine) { return engine.Service<UiSystem>(); }
UiSystem& UiSystem::Current() { return Of(Engine::Current()); }

void UiSystem::Register(Canvas& canvas) {
    // Registering twice is harmless; a second entry would have the canvas laid out and drawn
    // twice.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end())
        m_canvases.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) { std::erase(m_canvases, &canvas); }

void UiSystem::Register(EventSystem& eventSystem) {
    if (std::find(m_eventSystems.begin(), m_eventSystems.end(), &eventSystem) == m_eventSystems.end()) {
        m_eventSystems.push_back(&eventSystem);
    }
}

void UiSystem::Unregister(EventSystem& eventSystem) { std::erase(m_eventSystems, &eventSystem); }

std::vector<Canvas*> UiSystem::RootCanvases(const Scene* scene) const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (Canvas* canvas : m_canvases) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        if (scene && canvas->gameObject().scene() != scene) continue;
        entries.push_back({canvas, HierarchyKey(canvas->gameObject())});
    }
    // Keys are built once per canvas before sorting, not in each comparison. Canvases equal in
    // both order and key keep their registration order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder()) {
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        }
        return a.key < b.key;
    });
    std::vector<Canvas*> canvases;
    canvases.reserve(entries.size());
    for (const Entry& entry : entries) canvases.push_back(entry.canvas);
    return canvases;
}

EventSystem* UiSystem::currentEventSystem() const {
    const Scene* active = &m_engine.scenes().GetActiveScene();
    EventSystem* found = nullptr;
    for (EventSystem* eventSystem : m_eventSystems) {
        if (!eventSystem->isActiveAndEnabled() || eventSystem->gameObject().scene() != active) continue;
        // The first match in registration order wins. The loop runs on only to notice a second
        // one, which is warned about once in the lifetime of this system.
        if (!found) {
            found = eventSystem;
        } else if (!m_warnedMultiple) {
            const_cast<UiSystem*>(this)->m_warnedMultiple = true;
            Debug::LogWarning("More than one EventSystem in scene '" + active->name() + "'; only '" +
                              found->gameObject().Path() + "' handles input");
        }
    }
    return found;
}

void UiSystem::UpdateCanvases() {
    // RootCanvases returns its own vector, so a canvas registered or unregistered during layout
    // does not disturb this loop.
    for (Canvas* canvas : RootCanvases()) {
        // The cast is unchecked: a root canvas must sit on an object whose transform is a
        // RectTransform.
        auto& rect = static_cast<RectTransform&>(canvas->transform());
        rect.RefreshTree();
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

void UiSystem::UpdateCanvasesForDrawing() {
    // The Layout phase and the renderer's overlay both ask for it before drawing.
    const std::int64_t frame = m_engine.time().frameCount;
    if (frame == m_drawnFrame) return;
    // Marked before the work, so a nested call during layout returns at once. The initial -1 lets
    // frame 0 through.
    m_drawnFrame = frame;
    UpdateCanvases();
}

void UiSystem::ProcessEvents() {
    if (EventSystem* eventSystem = currentEventSystem()) eventSystem->Process();
}

}  // namespace engine
