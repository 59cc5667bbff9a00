#pragma once

#include <chrono>
#include <memory>

#include "app/AppOptions.h"
#include "app/StopRequest.h"

namespace engine {
class Engine;
class Renderer;
class RenderSystem;
}  // namespace engine

namespace velkie {

/// Puts the renderer on the engine: it draws the world, then the interface, and
/// hands its window events to the input layer.
std::unique_ptr<engine::RenderSystem> AttachRenderer(engine::Engine& engine,
                                                     std::unique_ptr<engine::Renderer> renderer);

/// Registers the app's content and loads the first scene of the build, or the named
/// scene after the bootstrap the first scene would have run.
void StartScenes(engine::Engine& engine, const AppOptions& options);

/// Runs the app as the options say (window, headless, screenshot or driver) and
/// returns the process's exit code. `stop` is looked at every frame and between the
/// driver's commands (signals request it). However the app ends — window closed, stop
/// requested, the driver's "quit" or its input ended, the frames or the screenshot done —
/// the player's record is saved last (GameDataManager::SaveOnQuit), without waiting on
/// the network. `started` is when main began: VELKIE_REPORT_TIMING=1 counts the first
/// frame from it.
int RunApp(const AppOptions& options, const StopRequest& stop, std::chrono::steady_clock::time_point started);

}  // namespace velkie
