/*
 * Writes one message about an unknown scene name to both the engine's debug log and AppLogger; it
 * switches nothing itself.
 */
#include "game/frame/ReportUnknownScene.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/frame/AppLogger.h"

namespace GameManager {

void ReportUnknownScene(std::string_view name) {
    const std::string message = "No scene is named '" + std::string(name) + "'; staying in the current scene";
    engine::Debug::LogError(message);
    Common::AppLogger::Log(message, "error");
}

}  // namespace GameManager
