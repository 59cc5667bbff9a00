/*
 * Runs the app from its first scene to its end. RunApp picks one of two loops: a manual clock for
 * driver commands or a screenshot, real time for a window or a headless run. Both create an
 * engine, attach a renderer, start the scenes and then produce frames, in that order. The driver
 * and real-time loops poll the stop request between commands or frames, so the one in progress is
 * finished first. Leaving a loop leads to the save, which comes before the function returns and
 * its local engine is destroyed.
 */
#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "app/Driver.h"
#include "app/FrameTimingReport.h"
#include "app/WindowInput.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameContent.h"
#include "game/frame/StartupPaths.h"
#include "game/save/GameDataManager.h"

namespace velkie {

// The callbacks keep references to the engine and its input queue, so the returned system must be
// destroyed before the engine. Both loops ensure this by declaring it after the engine. A null
// renderer is accepted: a headless run passes one.
std::unique_ptr<engine::RenderSystem> AttachRenderer(engine::Engine& engine,
                                                     std::unique_ptr<engine::Renderer> renderer) {
    auto render = std::make_unique<engine::RenderSystem>(engine, std::move(renderer));
    engine::InputQueue& input = engine::InputSystem::Of(engine).queue();
    render->onWindowEvent = [&input](const engine::WindowEvent& event) { ForwardWindowEvent(event, input); };
    render->AddOverlayCollector([&engine](engine::DrawList& list) {
        // The active scene is looked up at each collection, so the canvases drawn follow a scene
        // change.
        engine::CollectCanvasDrawCommands(engine.scenes().GetActiveScene(), list);
    });
    // The input method follows the focused text field: on while one takes text, its
    // candidate window beside the caret.
    render->textInputArea = [&engine] { return engine::InputSystem::Of(engine).textInputArea(); };
    return render;
}

void StartScenes(engine::Engine& engine, const AppOptions& options) {
    GameManager::RegisterGameContent(engine);
    engine::SceneManager& scenes = engine.scenes();
    if (options.scene) {
        // Checked before anything is instantiated, so a wrong name raises its error with no
        // bootstrap objects made.
        if (!scenes.Contains(*options.scene))
            throw engine::NotFoundError("No scene is named '" + *options.scene + "'");
        // Starting in a named scene passes over the first one, so the bootstrap and the frame rate
        // are set up here, before the scene loads.
        engine.resources().Instantiate(GameManager::StartupPaths::Bootstrap);
        engine::Platform::SetTargetFrameRate(60);
        scenes.LoadScene(*options.scene);
    } else if (scenes.sceneCountInBuildSettings() > 0) {
        scenes.LoadScene(GameManager::kFirstSceneIndex);
    } else {
        engine::Debug::LogWarning("No scenes are registered: the app shows an empty screen");
    }
}

namespace {

engine::RendererOptions Offscreen() {
    engine::RendererOptions options;
    options.offscreen = true;
    options.resizable = false;
    return options;
}

// The last thing an ending app does while its engine still runs.
void SaveBeforeQuit() {
    if (GameManager::GameDataManager::SaveOnQuit()) engine::Debug::Log("The save record was written at quit");
}

int RunOnManualClock(const AppOptions& options, const StopRequest& stop,
                     std::chrono::steady_clock::time_point started) {
    engine::HeadlessRunner runner(engine::Platform::ResourceRoots(), 1.0 / 60);
    // ParseAppOptions refuses --window without --drive, and --drive together with --screenshot, so
    // a screenshot parsed from the command line is rendered offscreen.
    auto render = AttachRenderer(
        runner.engine(),
        std::make_unique<engine::Renderer>(options.window ? engine::RendererOptions{} : Offscreen()));
    StartScenes(runner.engine(), options);
    // One step runs before the first command or the screenshot wait, so neither begins on an
    // engine that has not had a frame.
    runner.Step();
    if (options.screenshot) {
        runner.RunFor(options.screenshotAfter);
        render->renderer()->SaveScreenshot(*options.screenshot);
        SaveBeforeQuit();
        return 0;
    }
    Driver driver(runner, render->renderer(), started);
    // Commands are read straight from the descriptor, so that a stop request ends the wait for one.
    InputLines commands(STDIN_FILENO, stop);
    std::string line;
    // The stop request is tested before reading, so no further command is taken once it is set.
    // Quit, the end of input and a stop all lead to the save below.
    while (!stop.Requested() && commands.Next(line)) {
        if (!driver.Execute(line, std::cout)) break;
    }
    SaveBeforeQuit();
    return 0;
}

int RunInRealTime(const AppOptions& options, const StopRequest& stop,
                  FrameTimingReport::Clock::time_point started) {
    using Clock = FrameTimingReport::Clock;
    const auto timing =
        FrameTimingReport::FromEnvironment(std::getenv("VELKIE_REPORT_TIMING"), started, std::cerr);
    engine::EngineOptions engineOptions;
    engineOptions.resourceRoots = engine::Platform::ResourceRoots();
    // Sound starts silent: looking for a sound card can take a tenth of a second, so
    // the device opens once the first frame is on screen.
    engineOptions.audio = engine::AudioOutput::Silent;
    engine::Engine engine(std::move(engineOptions));
    // Headless counts as already opened, which keeps the sound device closed for the whole run.
    bool audioOpened = options.headless;
    auto render = AttachRenderer(
        engine, options.headless ? nullptr : std::make_unique<engine::Renderer>(engine::RendererOptions{}));
    StartScenes(engine, options);
    engine::Debug::Log("Velkie " + engine::Platform::Version() +
                       (options.headless ? " running headless" : "") + "; data folder " +
                       engine::Platform::PersistentDataPath().string());

    // The counter climbs from 0, so the default of -1 sets no limit. With 3 the loop runs frames
    // 0, 1 and 2; with 0 it runs none and goes straight to the save.
    for (long frame = 0; !stop.Requested() && !render->closeRequested() && frame != options.frames; ++frame) {
        // Something moving keeps the frame rate; a still screen sleeps until an event.
        const bool animating = engine.tweens().ActiveCount() > 0 || render->lastFrameChanged();
        render->WaitForNextFrame(animating || options.headless);
        // Read after the wait, so time spent sleeping is left out of the frame's duration.
        const Clock::time_point frameBegin = timing ? Clock::now() : Clock::time_point{};
        engine.Frame();
        if (timing) {
            const Clock::time_point frameEnd = Clock::now();
            timing->FrameEnded(frameBegin, frameEnd, render->renderer() && render->lastFrameChanged());
            timing->SceneFrame(engine.scenes().GetActiveScene().name(), frameEnd);
        }
        if (!audioOpened) {
            // Opening comes after the frame's end was taken, so its cost stays out of the first
            // frame's timing.
            audioOpened = true;
            engine.audio().OpenSystemOutput();
        }
    }
    SaveBeforeQuit();
    if (timing) timing->PrintSummary();
    return 0;
}

}  // namespace

int RunApp(const AppOptions& options, const StopRequest& stop,
           std::chrono::steady_clock::time_point started) {
    if (options.drive || options.screenshot) return RunOnManualClock(options, stop, started);
    return RunInRealTime(options, stop, started);
}

}  // namespace velkie
