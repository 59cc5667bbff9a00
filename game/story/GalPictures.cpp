/*
 * Loads a packaged picture through the engine's resources and turns a failed load's exception into
 * a log entry and a nullptr, which callers must test for.
 */
#include "game/story/GalPictures.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace ScenesScripts::GalPlot {

std::shared_ptr<const engine::PictureData> LoadPlotPicture(std::string_view path) {
    try {
        return engine::Engine::Current().resources().Load<engine::PictureData>(path);
    } catch (const std::exception& error) {
        engine::Debug::LogError("Plot picture: " + std::string(error.what()));
        return nullptr;
    }
}

}  // namespace ScenesScripts::GalPlot
