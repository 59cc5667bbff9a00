#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/async/AsyncContext.h"
#include "engine/async/MainThreadQueue.h"
#include "engine/async/RoutineScheduler.h"
#include "engine/async/WorkerPool.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenService.h"

namespace engine {
namespace {
// The one running engine, for the static accessors components use (Time, Find, Destroy).
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options) {
    if (g_current) throw EngineError("An engine is already running");
    g_current = this;
    if (options.clock) {
        m_clock = options.clock;
    } else {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    m_startTime = m_lastNow = m_clock->Now();
    m_mainThread = std::make_unique<MainThreadQueue>();
    m_resources = std::make_unique<Resources>(std::move(options.resourceRoots));
    m_workers = std::make_unique<WorkerPool>(std::max(1u, options.workerThreads));
    m_async = std::make_unique<AsyncContext>(*m_workers, *m_mainThread);
    m_routines = std::make_unique<RoutineScheduler>(m_time);
    m_scenes = std::make_unique<SceneManager>(*m_resources, *m_workers);
    m_tweens = std::make_unique<TweenService>(m_time);
    m_audio = std::make_unique<AudioDevice>(*this);
    if (options.audio == AudioOutput::System) m_audio->OpenSystemOutput();
}

Engine::~Engine() {
    // Objects get OnDisable/OnDestroy while every service still stands.
    m_scenes->UnloadActive();
    m_destruction.Process(m_time.time);
    m_hooks.reset();
    m_tweens.reset();
    m_routines.reset();
    m_async.reset();
    m_scenes.reset();
    while (!m_services.empty()) m_services.pop_back();
    m_audio.reset();
    m_workers.reset();  // finishes queued work before the cache and the queue go
    m_resources.reset();
    m_mainThread.reset();
    g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) throw EngineError("No engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

FrameHook Engine::AddHook(Phase phase, std::function<void()> work) {
    // A subsystem made while the engine shuts down gets a hook that never runs.
    if (!m_hooks) return {};
    return m_hooks->Add(static_cast<std::size_t>(phase), std::move(work));
}

void Engine::AdvanceClock() {
    const double now = m_clock->Now();
    double delta = now - m_lastNow;
    m_lastNow = now;
    if (delta < 0) delta = 0;
    m_time.unscaledDeltaTime = static_cast<float>(delta);
    m_time.unscaledTime += delta;
    m_time.realtimeSinceStartup = now - m_startTime;
    // A long stall (a breakpoint, a slow disk) must not turn into a burst of physics steps.
    const double scaled = std::min(delta, static_cast<double>(m_time.maximumDeltaTime)) * m_time.timeScale;
    m_time.deltaTime = static_cast<float>(scaled);
    m_time.time += scaled;
    ++m_time.frameCount;
}

void Engine::Frame() {
    AdvanceClock();
    RunHooks(Phase::Audio);
    RunHooks(Phase::WindowEvents);
    RunHooks(Phase::Input);
    RunHooks(Phase::UiEvents);
    // New components start before their first step of any kind.
    m_dispatch.RunStarts();

    // Tolerance keeps float steps (0.02 is not exact in binary) from slipping a frame late.
    const double step = m_time.fixedDeltaTime;
    while (m_time.fixedTime + step <= m_time.time + 1e-9) {
        m_time.fixedTime += step;
        m_time.inFixedStep = true;
        m_dispatch.RunFixedUpdate();
        RunHooks(Phase::FixedStep);
        m_routines->StepFixed();
        m_time.inFixedStep = false;
    }

    m_dispatch.RunStarts();
    m_dispatch.RunUpdate();
    m_routines->StepFrame();
    m_mainThread->Drain();
    RunHooks(Phase::Animation);
    m_tweens->Step();
    m_dispatch.RunLateUpdate();
    m_destruction.Process(m_time.time);
    // A new scene is drawn this frame: its components start first, or its first picture would show
    // every label and picture its Start fills in still empty.
    if (m_scenes->ProcessSwitches()) m_dispatch.RunStarts();
    RunHooks(Phase::Layout);
    RunHooks(Phase::Render);
}

}  // namespace engine
