#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameHooks.h"

namespace engine {

class Canvas;
class Engine;
class EventSystem;
class Scene;

/// The interface layer of one engine: which canvases and event systems are live, and
/// the per-frame work over them. At the UiEvents phase (after the input state is applied)
/// it brings the canvases up to date and lets the scene's EventSystem deliver pointer and
/// keyboard events; at the Layout phase it brings them up to date again for drawing.
/// "Up to date" means every element placed from its anchors and every layout group,
/// content size fitter and aspect ratio fitter applied.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);

    static UiSystem& Of(Engine& engine);
    static UiSystem& Current();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(EventSystem& eventSystem);
    void Unregister(EventSystem& eventSystem);

    /// Live root canvases (of one scene, or of all when null) in drawing order, bottom first.
    std::vector<Canvas*> RootCanvases(const Scene* scene = nullptr) const;
    /// The EventSystem that handles input: the first live one of the active scene.
    EventSystem* currentEventSystem() const;

    /// Places every element of every live root canvas and runs the layout controllers.
    void UpdateCanvases();
    /// UpdateCanvases, unless it already ran for drawing in this frame.
    void UpdateCanvasesForDrawing();

private:
    void ProcessEvents();

    Engine& m_engine;
    std::vector<Canvas*> m_canvases;
    std::vector<EventSystem*> m_eventSystems;
    bool m_warnedMultiple = false;
    std::int64_t m_drawnFrame = -1;
    FrameHook m_events;
    FrameHook m_layout;
};

}  // namespace engine
