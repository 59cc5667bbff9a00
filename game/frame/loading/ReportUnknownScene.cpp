/*
 * Writes the debug log entry first, outside the guard, then tries the file log and a pop-up for
 * the player.
 */
#include "game/frame/loading/ReportUnknownScene.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/frame/AppLogger.h"
#include "game/frame/popup/PopupManager.h"

namespace GameManager {

void ReportUnknownScene(std::string_view name) {
    const std::string message = "No scene is named '" + std::string(name) + "'; staying in the current scene";
    engine::Debug::LogError(message);
    // One guard covers both calls: if the file log throws, the pop-up is skipped and the failure
    // is logged.
    try {
        Common::AppLogger::Log(message, "error");
        Common::PopupManager::PopMessage("错误", "找不到要打开的场景：" + std::string(name));
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Reporting the unknown scene failed: ") + error.what());
    }
}

}  // namespace GameManager
