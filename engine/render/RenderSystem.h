#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePacer.h"
#include "engine/render/WindowEvent.h"

namespace engine {

class Engine;
class Renderer;

/// Puts a renderer on an engine. Each frame's WindowEvents phase delivers the window's
/// events to onWindowEvent (before the Input phase applies input); the Render phase builds
/// the frame's DrawList — the world through the main camera, then every overlay collector
/// in the order they were added (the interface draws there) — and gives it to the renderer,
/// which skips unchanged frames.
///
/// Without a renderer (headless runs, tests) the frames are still built, and kept as
/// lastFrame(). Its hooks go with it.
class RenderSystem {
public:
    RenderSystem(Engine& engine, std::unique_ptr<Renderer> renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Adds drawing on top of the world, e.g. the interface: it appends to the frame's list.
    using OverlayCollector = std::function<void(DrawList&)>;
    void AddOverlayCollector(OverlayCollector collector);

    /// Every window event, translated (see Renderer::PollEvents). Close also sets closeRequested.
    std::function<void(const WindowEvent&)> onWindowEvent;
    /// Asked after each frame is drawn: where the input method's candidate window belongs
    /// (window pixels), or none for no text input. The renderer is told when it changes.
    std::function<std::optional<PixelRect>()> textInputArea;

    /// Waits for the right moment to start the next frame: with something animating, or
    /// the last frame changed, until the frame-rate deadline; otherwise until a window
    /// event arrives or the pacer's idle timeout passes. The rate is
    /// Platform::TargetFrameRate. Call it before each Engine::Frame.
    void WaitForNextFrame(bool animating);
    FramePacer& pacer() { return m_pacer; }

    bool closeRequested() const { return m_closeRequested; }
    /// True when the last frame differed from the one before (and was drawn).
    bool lastFrameChanged() const { return m_lastFrameChanged; }
    const DrawList& lastFrame() const;
    Renderer* renderer() const { return m_renderer.get(); }

    /// The WindowEvents and Render phases; the hooks call them.
    void PumpEvents();
    void RenderFrame();

private:
    void FollowTextInputArea();

    Engine& m_engine;
    std::unique_ptr<Renderer> m_renderer;
    std::vector<OverlayCollector> m_collectors;
    FramePacer m_pacer;
    DrawList m_headlessFrame;
    bool m_closeRequested = false;
    bool m_lastFrameChanged = false;
    bool m_neverSleepApplied = false;
    bool m_screenSaverKnown = false;
    unsigned m_fullScreenRequestsSeen = 0;
    std::optional<PixelRect> m_shownTextInputArea;
    FrameHook m_windowEvents;
    FrameHook m_render;
};

}  // namespace engine
