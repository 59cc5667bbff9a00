/*
 * Raises the plot's message pop-ups and keeps their failures from the caller: a std::exception
 * from the deployment settings or the pop-up system ends as a line in the debug log.
 */
#include "game/story/GalPopups.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "game/frame/popup/PopupManager.h"
#include "game/story/PlotMessages.h"

namespace ScenesScripts::GalPlot {

std::string SupportEmail() {
    try {
        return engine::Platform::DeploymentSettings()->Get("support.email");
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("Plot: no support address: " + std::string(error.what()));
        return "";
    }
}

void ShowPlotPopup(std::string_view title, std::string_view content) {
    try {
        Common::PopupManager::PopMessage(title, content);
    } catch (const std::exception& error) {
        engine::Debug::LogError("Plot: cannot show \"" + std::string(title) + "\": " + error.what());
    }
}

// Logs before showing, so the detail is kept even when the pop-up cannot appear.
void ShowDamagedScriptPopup(std::string_view detail) {
    engine::Debug::LogWarning("Plot: damaged script: " + std::string(detail));
    ShowPlotPopup(kFatalErrorTitle, DamagedScriptMessage(SupportEmail()));
}

}  // namespace ScenesScripts::GalPlot
