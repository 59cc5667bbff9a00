#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentDispatch.h"
#include "engine/core/Destruction.h"
#include "engine/core/Display.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace engine {

class AudioDevice;
class Resources;
class SceneManager;
class WorkerPool;
class MainThreadQueue;
class TweenService;
class RoutineScheduler;
class AsyncContext;

/// One running engine: the frame loop and every service the frame steps. Exactly
/// one exists at a time; components reach it through Engine::Current(). The order of
/// a frame is declared at Engine::Phase.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; raises EngineError when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    void Frame();

    const TimeState& time() const { return m_time; }
    TimeState& time() { return m_time; }
    const Clock& clock() const { return *m_clock; }
    DisplayState& display() { return m_display; }
    SceneManager& scenes() { return *m_scenes; }
    Resources& resources() { return *m_resources; }
    AudioDevice& audio() { return *m_audio; }
    WorkerPool& workers() { return *m_workers; }
    MainThreadQueue& mainThread() { return *m_mainThread; }
    TweenService& tweens() { return *m_tweens; }
    RoutineScheduler& routines() { return *m_routines; }
    AsyncContext& async() { return *m_async; }
    ComponentDispatch& dispatch() { return m_dispatch; }
    Destruction& destruction() { return m_destruction; }

    /// The frame's sub-phases where subsystems hook their work, in the order every frame
    /// runs them. The whole frame, the engine's own steps included:
    ///
    ///     the clock advances (game time, real time, frame count)
    ///     Audio         sound time catches up with the frame (AudioDevice)
    ///     WindowEvents  the window's events reach the input queue (RenderSystem)
    ///     Input         the queued events become this frame's input state (InputSystem)
    ///     UiEvents      canvases placed; the EventSystem sends pointer and key events (UiSystem)
    ///     Start of components made since the last frame
    ///     per fixed step (fixedDeltaTime of game time, as many as the clock needs):
    ///         FixedUpdate
    ///         FixedStep  physics
    ///         routines waiting for a fixed step
    ///     Start of components enabled meanwhile
    ///     Update
    ///     routines
    ///     asynchronous continuations (the main-thread queue)
    ///     Animation     animators evaluated (AnimatorSystem)
    ///     tweens
    ///     LateUpdate
    ///     deferred destruction (OnDestroy)
    ///     scene switches
    ///     Layout        canvases placed for drawing (UiSystem)
    ///     Render        the frame built and drawn; the input method follows the text field (RenderSystem)
    enum class Phase { Audio, WindowEvents, Input, UiEvents, FixedStep, Animation, Layout, Render };
    static constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Phase::Render) + 1;

    /// Runs `work` in the given sub-phase of every frame until the returned handle is
    /// destroyed or reset; the subsystem that adds it keeps the handle. Within one sub-phase,
    /// hooks run in the order they were added, and one added while its sub-phase runs runs
    /// in that same pass.
    [[nodiscard]] FrameHook AddHook(Phase phase, std::function<void()> work);

    /// The subsystem of type T that belongs to this engine (input state, interface
    /// registry, ...): made on first use as `T(Engine&)`, destroyed with the engine after
    /// its scenes, newest first. Main thread only.
    template <class T>
    T& Service();
    /// The subsystem of type T when it was made, else nullptr.
    template <class T>
    T* FindService() const;

private:
    void AdvanceClock();
    void RunHooks(Phase phase) { m_hooks->Run(static_cast<std::size_t>(phase)); }

    std::unique_ptr<Clock> m_ownClock;
    Clock* m_clock;
    TimeState m_time;
    DisplayState m_display;
    double m_startTime = 0;
    double m_lastNow = 0;
    // Workers post to the queue and decode into the cache: both outlive the pool.
    std::unique_ptr<MainThreadQueue> m_mainThread;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<WorkerPool> m_workers;
    std::unique_ptr<AsyncContext> m_async;
    std::unique_ptr<RoutineScheduler> m_routines;
    ComponentDispatch m_dispatch;
    Destruction m_destruction;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<TweenService> m_tweens;
    std::unique_ptr<AudioDevice> m_audio;
    // Shared so that the handles held by subsystems can tell when the engine is gone.
    std::shared_ptr<FrameHooks> m_hooks = std::make_shared<FrameHooks>(kPhaseCount);
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;
};

template <class T>
T* Engine::FindService() const {
    for (const auto& [type, instance] : m_services) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(instance.get());
    }
    return nullptr;
}

template <class T>
T& Engine::Service() {
    if (T* found = FindService<T>()) return *found;
    // The constructor may itself ask for other services (and add hooks) before this one is stored.
    auto made = std::make_shared<T>(*this);
    T& service = *made;
    m_services.emplace_back(std::type_index(typeid(T)), std::move(made));
    return service;
}

}  // namespace engine
